/*
 * Asks about colour, sound, pace and start, and turns each key into a settings value. The three
 * value functions work on plain numbers, while ask_settings_questions does the drawing and waiting
 * and stores the results in st.values. It needs the values already read, st.key_code still holding
 * the key that closed the colour test or page 4, and the text file placed at page 6, or at page 7
 * on a monochrome display.
 */
#include "setup/settings_questions.h"

#include "formats/settings_file.h"
#include "runtime/text.h"
#include "setup/screen_text.h"
#include "setup/setup_screen.h"
#include "setup/waits.h"

namespace kw::setup {

namespace {

constexpr i16 kEnter = 13;
constexpr i16 kKeyOne = '1';
constexpr i16 kKeyTwo = '2';
constexpr i16 kKeyFour = '4';
constexpr int kMessageRows = 39;  // blanks per row of the message area

// Statements 26260 and 26270: rows 20 to 25 blanked in `fill_attr`.
void blank_message_area(runtime::Runtime& rt, SetupState& st) {
  at_statement(st, 26260, [&] {
    const bool colour_bios = st.screen.mono_display == 0 &&
                             st.values[formats::kDisplayValue] == 0 &&
                             st.screen.machine_type == screen::kBiosDirect;
    // 17 is 16 + 1, the same blue background as page colour 30 (16 + 14), so the blanked rows
    // match the page around them.
    st.fill_attr = colour_bios ? 17 : 7;
    screen_cursor_off(rt, st);
    locate(rt, st, 1, 1);
  });
  at_statement(st, 26270, [&] {
    for (i16 row = 20; row <= 25; ++row) {
      locate(rt, st, row, 1);
      print(rt, st, st.fill_attr, runtime::space(kMessageRows));
    }
  });
}

// Statement 26122: the colours of the pages that follow, on a colour display chosen in colour.
void choose_page_colours(SetupState& st) {
  // On this return the attributes set by the earlier pages stay in force.
  if (st.screen.mono_display != 0 || st.values[formats::kDisplayValue] != 0) return;
  st.page_attr = 7;
  st.fill_attr = 7;
  if (st.screen.machine_type == screen::kBiosDirect) {
    st.page_attr = 30;  // yellow on blue
    st.screen.border_pending = 1;
    st.fill_attr = 17;
  } else if (st.screen.machine_type == screen::kAltVideo) {
    st.page_attr = 6;
  }
}

// Shows a question page at the cursor place (`row`, 1) with a visible cursor and waits.
void await_answer(runtime::Runtime& rt, SetupState& st, i16 row) {
  locate(rt, st, row, 1);
  cursor_visible(rt, st);
  wait_for_key(rt, st);
}

}  // namespace

i16 colour_value_after(i16 value1, i16 mono_display, i16 last_key) {
  // A stored 2 survives only key "2" on a colour display. Any other value becomes 2 on key "2" and
  // otherwise stays: 5 with "1" remains 5.
  if (value1 == 2 && (mono_display == 1 || last_key != kKeyTwo)) return 0;
  if (last_key == kKeyTwo && value1 != 2) return 2;
  return value1;
}

i16 colour_only_value_after(i16 value2, i16 enter_answer) {
  if (value2 == 1 && enter_answer == 0) return 0;
  if (value2 == 0 && enter_answer == 1) return 1;
  return value2;
}

i16 page9_value_for_key(i16 key_code) {
  // The caller must let only "1" to "4" through; another key, such as "9", would come back as 9.
  const i16 value = key_code - '0';
  if (value == 3) return 4;
  if (value == 4) return 3;
  return value;
}

void ask_settings_questions(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26120;
  st.values[formats::kDisplayValue] =
      colour_value_after(st.values[formats::kDisplayValue], st.screen.mono_display, st.key_code);
  st.statement = 26122;
  // Must follow the update of the display value, which decides whether the colours change.
  choose_page_colours(st);

  st.statement = 26124;
  // On a monochrome display page 6 has already been skipped by display_pages; reading here would
  // use up page 7. enter_answer then keeps the value it had.
  if (st.screen.mono_display != 1) {
    st.enter_answer = 0;
    clear(rt, st, st.fill_attr);
    show_page(rt, st);
    wait_for_key(rt, st);
    if (st.key_code == kEnter) st.enter_answer = 1;
  }
  st.statement = 26125;
  st.values[formats::kLogoValue] =
      colour_only_value_after(st.values[formats::kLogoValue], st.enter_answer);

  st.statement = 26140;
  clear(rt, st, st.fill_attr);
  show_page(rt, st);
  await_answer(rt, st, 5);
  st.values[formats::kSoundValue] = st.key_code == kEnter ? 1 : 0;

  st.statement = 26150;
  // The screen is not cleared, so page 8 joins page 7 and its answer is taken further down, at row
  // 10.
  show_page(rt, st);
  await_answer(rt, st, 10);
  st.values[formats::kPaceValue] = st.key_code == kEnter ? 7 : 4;

  st.statement = 26160;
  // Only rows 20 to 25 are blanked, so the rest of the earlier questions stays on the screen.
  blank_message_area(rt, st);
  show_page(rt, st);

  st.statement = 26170;
  for (;;) {
    // Placed again on each round, because the reminder below moves the cursor away from row 15.
    await_answer(rt, st, 15);
    if (st.key_code >= kKeyOne && st.key_code <= kKeyFour) break;
    show_prompt(rt, st, 2, st.page_attr);
  }
  st.statement = 26180;
  st.values[formats::kStartValue] = page9_value_for_key(st.key_code);
}

}  // namespace kw::setup
