/*
 * Reads the screen text in file order and draws it through the setup screen functions. The prompts
 * are kept in st.prompts and can be shown at any time, but pages are not stored: the file position
 * decides which page comes next. So read_prompts must run first, and each page has to be shown or
 * skipped in its turn.
 */
#include "setup/screen_text.h"

#include "formats/setup_text.h"
#include "setup/setup_screen.h"

namespace kw::setup {

namespace {

// Reads the next page up to its row-0 record, drawing its lines when `shown`.
void read_page(runtime::Runtime& rt, SetupState& st, bool shown) {
  at_statement(st, 26220, [&] {
    const std::vector<formats::PlacedFields> page =
        formats::read_setup_page(rt.files(), kScreenTextFile, "the page");
    // The last record only ends the page, so it is not drawn. With `shown` false the page has
    // still been read, which moves the file on.
    for (std::size_t i = 0; shown && i + 1 < page.size(); ++i) {
      screen_cursor_off(rt, st);
      locate(rt, st, page[i].row.value, page[i].col.value);
      print(rt, st, st.page_attr, page[i].text.text);
    }
  });
}

}  // namespace

void read_prompts(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26020;
  // The file stays open, placed at page 1 once the prompts are read.
  rt.files().open_input(kScreenTextFile, formats::kSetupTextName);
  for (std::size_t i = 0; i < st.prompts.size(); ++i) {
    const formats::PlacedFields prompt =
        formats::read_placed_text(rt.files(), kScreenTextFile, "prompt " + std::to_string(i + 1));
    st.prompts[i] = {prompt.row.value, prompt.col.value, prompt.text.text};
  }
}

void show_page(runtime::Runtime& rt, SetupState& st) {
  read_page(rt, st, true);
}

void skip_page(runtime::Runtime& rt, SetupState& st) {
  read_page(rt, st, false);
}

void show_prompt(runtime::Runtime& rt, SetupState& st, int i, i16 attr) {
  // Prompts count from 1 and the array from 0: prompt 7 is prompts[6].
  const PlacedText& prompt = st.prompts[i - 1];
  locate(rt, st, prompt.row, prompt.col);
  print(rt, st, attr, prompt.text);
}

}  // namespace kw::setup
