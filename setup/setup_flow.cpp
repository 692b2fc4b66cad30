#include "setup/setup_flow.h"

#include "formats/settings_file.h"
#include "runtime/text.h"
#include "setup/detection.h"
#include "setup/error_handler.h"
#include "setup/screen_text.h"
#include "setup/settings_file.h"
#include "setup/settings_questions.h"
#include "setup/setup_screen.h"
#include "setup/waits.h"

namespace kw::setup {

namespace {

constexpr i16 kEnter = 13;
constexpr i16 kColour40 = 1;
constexpr i16 kBlackAndWhite80 = 2;
constexpr i16 kColour80 = 3;
constexpr int kBlockChar = 219;  // the full block of the colour test
constexpr int kShellLines = 20;  // empty lines that leave the shell prompt at the bottom

// Statement 30: the 40-column screen, cleared, cursor home.
void open_screen(runtime::Runtime& rt, SetupState& st) {
  st.statement = 30;
  screen_cursor_off(rt, st);
  print(rt, st, SetupState::plain_attr, SetupState::one_blank);
  st.screen.video_mode = kColour40;
  screen_set_mode(rt, st);
  clear(rt, st, SetupState::plain_attr);
  locate(rt, st, 1, 1);
}

// Statements 26025 and 26030: pages 1 and 2, each awaiting a key, and page 3.
void opening_pages(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26025;
  st.page_attr = 7;
  show_page(rt, st);
  wait_for_key(rt, st);
  clear(rt, st, st.fill_attr);
  show_page(rt, st);
  wait_for_key(rt, st);
  st.statement = 26030;
  clear(rt, st, st.fill_attr);
  show_page(rt, st);
}

// Statements 26080 and 26090: two blocks of colour and page 5; only "1" or "2" answers it.
void colour_test(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26080;
  const std::string blocks = runtime::copies(12, kBlockChar);
  locate(rt, st, 12, 5);
  st.fill_attr = 1;
  print(rt, st, st.fill_attr, blocks);
  locate(rt, st, 12, 20);
  st.fill_attr = 2;
  print(rt, st, st.fill_attr, blocks);
  st.fill_attr = 7;
  print(rt, st, st.fill_attr, SetupState::one_blank);
  show_page(rt, st);

  st.statement = 26090;
  for (;;) {
    wait_for_key(rt, st);
    if (st.key_code == '1' || st.key_code == '2') return;
    const PlacedText& reminder = st.prompts[0];
    locate(rt, st, reminder.row, reminder.col);
    print(rt, st, SetupState::plain_attr, runtime::space(30));
    show_prompt(rt, st, 1, SetupState::plain_attr);
  }
}

// Statements 26040 to 26090: page 4 on a monochrome display, the colour test on a colour one;
// both read past the pages of the other.
void display_pages(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26040;
  if (st.oem_code == 0) st.screen.mono_display = equipment_shows_mono(rt.pc()) ? 1 : 0;
  st.statement = 26050;
  pause(rt, st);
  if (st.screen.mono_display == 0) {
    skip_page(rt, st);
    colour_test(rt, st);
    return;
  }
  st.statement = 26060;
  st.page_attr = 7;
  show_page(rt, st);
  wait_for_key(rt, st);
  st.statement = 26070;
  skip_page(rt, st);
  skip_page(rt, st);
}

// Statement 26200: pages 10 and 11, each cleared first and awaiting a key.
void closing_pages(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26200;
  for (int page = 10; page <= 11; ++page) {
    clear(rt, st, st.fill_attr);
    show_page(rt, st);
    wait_for_key(rt, st);
  }
}

// Statements 26210 and 26215: the 80-column mode, then the shell after Enter, else the hub.
[[noreturn]] void finish(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26210;
  st.screen.video_mode = st.values[formats::kDisplayValue] == 0 ? kColour80 : kBlackAndWhite80;
  st.statement = 26215;
  screen_set_mode(rt, st);
  print(rt, st, 7, SetupState::one_blank);
  if (st.key_code == kEnter) {
    locate(rt, st, 24, 1);
    for (int i = 0; i < kShellLines; ++i) rt.print_line();
    rt.end();
  }
  rt.chain("KWHUB.EXE", runtime::SharedBlock{});
}

// The steps from `from` on; the run always ends inside (a hand-over or the shell).
[[noreturn]] void run_steps(runtime::Runtime& rt, SetupState& st, Resume from) {
  if (from == Resume::kStart) {
    st.statement = 25;
    detect_machine(rt, st);
    open_screen(rt, st);
    read_prompts(rt, st);
    opening_pages(rt, st);
    display_pages(rt, st);
    read_settings(rt, st);
    ask_settings_questions(rt, st);
  }
  if (from != Resume::kFinalMode) {
    write_settings(rt, st);
    closing_pages(rt, st);
  }
  finish(rt, st);
}

}  // namespace

void run_setup(runtime::Runtime& rt) {
  SetupState st;
  st.statement = 20;
  Resume from = Resume::kStart;
  for (;;) {
    try {
      run_steps(rt, st, from);
    } catch (const runtime::RuntimeError& error) {
      from = handle_error(rt, st, error);
    }
  }
}

}  // namespace kw::setup
