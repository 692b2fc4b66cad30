#include "setup/screen_text.h"

#include "setup/setup_screen.h"

namespace kw::setup {

namespace {

PlacedText read_record(runtime::FileTable& files) {
  PlacedText record;
  record.row = files.read_int(kScreenTextFile);
  record.col = files.read_int(kScreenTextFile);
  record.text = files.read_text(kScreenTextFile);
  return record;
}

}  // namespace

void read_prompts(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26020;
  st.show_pages = 1;
  rt.files().open_input(kScreenTextFile, "setup.dat");
  for (PlacedText& prompt : st.prompts) prompt = read_record(rt.files());
}

void show_page(runtime::Runtime& rt, SetupState& st) {
  at_statement(st, 26220, [&] {
    for (;;) {
      const PlacedText line = read_record(rt.files());
      if (line.row == 0) break;
      if (st.show_pages == 1) {
        screen_cursor_off(rt, st);
        cursor_to(rt, st, line.row, line.col);
        print_in(rt, st, line.text, st.page_attr);
      }
    }
    st.show_pages = 1;
  });
}

void skip_page(runtime::Runtime& rt, SetupState& st) {
  st.show_pages = 0;
  show_page(rt, st);
}

void show_prompt(runtime::Runtime& rt, SetupState& st, int i, i16 attr) {
  const PlacedText& prompt = st.prompts[i - 1];
  cursor_to(rt, st, prompt.row, prompt.col);
  print_in(rt, st, prompt.text, attr);
}

}  // namespace kw::setup
