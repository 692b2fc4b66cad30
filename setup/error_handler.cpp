#include "setup/error_handler.h"

#include "runtime/text.h"
#include "setup/screen_text.h"
#include "setup/setup_screen.h"
#include "setup/waits.h"

namespace kw::setup {

namespace {

constexpr i16 kEnter = 13;
constexpr i16 kBlackAndWhite80 = 2;
constexpr int kSystemProblemStatus = 1;  // the run failed: the shell learns it from the status

// The retry screen: prompts 3 to 7. True when the user wants to try saving again.
bool user_retries(runtime::Runtime& rt, SetupState& st) {
  clear(rt, st, st.page_attr);
  for (int i = 3; i <= 7; ++i) show_prompt(rt, st, i, st.page_attr);
  wait_for_key(rt, st);
  return st.key_code != kEnter;
}

[[noreturn]] void system_problem(runtime::Runtime& rt, SetupState& st,
                                 const runtime::RuntimeError& error, int line) {
  st.screen.video_mode = kBlackAndWhite80;
  screen_set_mode(rt, st);
  screen_cursor_off(rt, st);
  clear(rt, st, SetupState::plain_attr);
  // Through the console, so that it shows whatever the machine type.
  const std::string problem = "SYSTEM PROBLEM BASICA # " + runtime::print_number(error.number) +
                              "Line" + runtime::print_number(line) + "Please get help.";
  rt.print_line(problem);
  pause(rt, st);
  pause(rt, st);
  // Which file, where and what was wrong goes to standard error with the line, still readable
  // once the screen is gone.
  rt.end(kSystemProblemStatus, problem + "\n" + error.report("setup"));
}

}  // namespace

Resume handle_error(runtime::Runtime& rt, SetupState& st, const runtime::RuntimeError& error) {
  const int failed_statement = st.statement;
  st.statement = 26310;
  ++st.error_count;
  if (error.number == runtime::kPermissionDenied) {
    if (st.error_count == 1 && user_retries(rt, st)) return Resume::kSaveSettings;
    st.key_code = 0;  // saving given up: no closing pages, and the hub is started
    return Resume::kFinalMode;
  }
  system_problem(rt, st, error, failed_statement);
}

}  // namespace kw::setup
