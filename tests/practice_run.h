#pragma once
// Running `practice` headless in a copy of a fixture course: scripted keys, machine time,
// the screen and the outcome of the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/pc.h"
#include "practice/core/main_menu.h"
#include "practice/program/practice.h"
#include "runtime/program.h"
#include "runtime/runtime.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/headless_host.h"
#include "tests/testkit/hub_block.h"

namespace kw::practice {

/// A copy of the fixture course `tests/fixtures/<name>` in a scratch directory of its own,
/// removed at the end of the test.
struct CourseDir : testkit::CourseDir {
  explicit CourseDir(const std::string& name = "core")
      : testkit::CourseDir(name, testkit::fixture_course(name)) {}
};

/// The block the hub hands over for machine type `type` on a colour display, with the blue
/// background of the lessons (the main menu shows on the background of the activity before).
inline runtime::SharedBlock hub_block(i16 type, i16 display_flag = 0) {
  return testkit::hub_block({.machine_type = type,
                             .display_flag = display_flag,
                             .tone_length_factor = 1,
                             .colour_file_name = display_flag == 0 ? "CTABLE1.DAT" : "",
                             .test_table_name = "TIME4.DAT"});
}

/// One run of `practice` on the headless host.
struct PracticeRun {
  explicit PracticeRun(const std::filesystem::path& dir, bool mono_adapter = false)
      : pc(settings(mono_adapter), host), rt(pc, dir) {}

  /// Runs the whole program as the hub starts it.
  runtime::RunOutcome run_whole(const runtime::SharedBlock& block) {
    return ending([&] { run_practice(rt, block); });
  }
  /// Runs start-up and then `body` on the program's state.
  runtime::RunOutcome run_with(const runtime::SharedBlock& block,
                               const std::function<void(Practice&)>& body) {
    return ending([&] {
      Practice p(rt, block);
      start_up(p);
      body(p);
    });
  }
  /// Runs start-up and then the main loop from the main menu, where every activity returns.
  runtime::RunOutcome run(const runtime::SharedBlock& block) {
    return run_with(block, [](Practice& p) {
      run_main_menu(p);
      main_dispatch(p);
    });
  }

  static platform::MachineSettings settings(bool mono_adapter) {
    platform::MachineSettings s;
    s.mono_adapter = mono_adapter;
    return s;
  }

  testkit::HeadlessHost host;
  platform::Pc pc;
  runtime::Runtime rt;
  bool script_ended = false;  ///< the run ended because the script ran out of keys or time

 private:
  // Ends as the program does; a script that runs out ends the run with `script_ended` set.
  runtime::RunOutcome ending(const std::function<void()>& body) {
    return runtime::run_program("practice", [&] {
      try {
        body();
      } catch (const platform::ScriptEnded&) {
        script_ended = true;
      }
    });
  }
};

/// An expected screen of 25 rows of 80 code page 437 characters, written by row and column
/// (both from 1).
class Canvas {
 public:
  Canvas() : rows_(25, std::string(80, ' ')) {}
  Canvas& put(int row, int col, const std::string& text) {
    rows_[row - 1].replace(col - 1, text.size(), text);
    return *this;
  }
  std::string text() const {
    std::string out;
    for (const std::string& row : rows_) out += row + "\n";
    return out;
  }

 private:
  std::vector<std::string> rows_;
};

/// The characters of a screen in the form of `Canvas::text` (codes 0 and 255 as blanks).
inline std::string screen_chars(const platform::ScreenImage& image) {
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

/// Row `row` (from 1) of `screen_chars`.
inline std::string row_chars(const platform::ScreenImage& image, int row) {
  return screen_chars(image).substr((row - 1) * 81, 80);
}

}  // namespace kw::practice
