/*
 * Runs `practice` on the headless host and turns screens into text that can be compared. The run
 * methods go through `ending`, which calls their body under `run_program` and notes a script that
 * ended. `Canvas` builds expected text in the form that `screen_chars` gives.
 */
#include "tests/testkit/practice_run.h"

#include <cstdint>

#include "tests/testkit/hub_block.h"

namespace kw::practice {

runtime::SharedBlock hub_block(i16 type, i16 display_flag) {
  return testkit::hub_block({.machine_type = type,
                             .display_flag = display_flag,
                             .tone_length_factor = 1,
                             .colour_file_name = display_flag == 0 ? "CTABLE1.DAT" : "",
                             .test_table_name = "TIME4.DAT"});
}

namespace {

platform::MachineSettings settings(bool mono_adapter) {
  platform::MachineSettings s;
  s.mono_adapter = mono_adapter;
  return s;
}

}  // namespace

PracticeRun::PracticeRun(const std::filesystem::path& dir, bool mono_adapter)
    : testkit::Rig(dir, settings(mono_adapter)) {}

runtime::RunOutcome PracticeRun::run_whole(const runtime::SharedBlock& block) {
  return ending([&] { run_practice(rt, block); });
}

runtime::RunOutcome PracticeRun::run_with(const runtime::SharedBlock& block,
                                          const std::function<void(Practice&)>& body) {
  return ending([&] {
    // `p` ends with this body, so nothing that refers to it may be kept for after the run.
    Practice p(rt, block);
    start_up(p);
    body(p);
  });
}

runtime::RunOutcome PracticeRun::run(const runtime::SharedBlock& block) {
  return run_with(block, [](Practice& p) {
    run_main_menu(p);
    main_dispatch(p);
  });
}

runtime::RunOutcome PracticeRun::ending(const std::function<void()>& body) {
  return runtime::run_program("practice", [&] {
    try {
      body();
    } catch (const platform::ScriptEnded&) {
      // Caught inside the program's body, so `run_program` sees a normal return.
      script_ended = true;
    }
  });
}

Canvas& Canvas::put(int row, int col, const std::string& text) {
  // The text must fit in its row: three characters at column 79 would make the row 81 long and
  // shift the rows below.
  rows_[row - 1].replace(col - 1, text.size(), text);
  return *this;
}

std::string Canvas::text() const {
  std::string out;
  for (const std::string& row : rows_) out += row + "\n";
  return out;
}

std::string screen_chars(const platform::ScreenImage& image) {
  std::string out;
  for (int row = 1; row <= platform::ScreenImage::kRows; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const std::uint8_t ch = col <= image.cols ? image.at(platform::Place1{row, col}).ch : ' ';
      out += ch == 0 || ch == 0xFF ? ' ' : static_cast<char>(ch);
    }
    out += "\n";
  }
  return out;
}

std::string row_chars(const platform::ScreenImage& image, int row) {
  // A row takes 80 characters and a newline, so row 3 starts at 2 * 81 = 162.
  return screen_chars(image).substr((row - 1) * 81, 80);
}

}  // namespace kw::practice
