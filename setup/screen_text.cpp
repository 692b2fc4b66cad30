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

// Reads the next page up to its row-0 record, drawing its lines when `shown`.
void read_page(runtime::Runtime& rt, SetupState& st, bool shown) {
  at_statement(st, 26220, [&] {
    for (;;) {
      const PlacedText line = read_record(rt.files());
      if (line.row == 0) break;
      if (shown) {
        screen_cursor_off(rt, st);
        locate(rt, st, line.row, line.col);
        print(rt, st, st.page_attr, line.text);
      }
    }
  });
}

}  // namespace

void read_prompts(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26020;
  rt.files().open_input(kScreenTextFile, "setup.dat");
  for (PlacedText& prompt : st.prompts) prompt = read_record(rt.files());
}

void show_page(runtime::Runtime& rt, SetupState& st) {
  read_page(rt, st, true);
}

void skip_page(runtime::Runtime& rt, SetupState& st) {
  read_page(rt, st, false);
}

void show_prompt(runtime::Runtime& rt, SetupState& st, int i, i16 attr) {
  const PlacedText& prompt = st.prompts[i - 1];
  locate(rt, st, prompt.row, prompt.col);
  print(rt, st, attr, prompt.text);
}

}  // namespace kw::setup
