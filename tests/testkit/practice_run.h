#pragma once
// Running `practice` headless in a copy of a fixture course: scripted keys, machine time,
// the screen and the outcome of the run.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen_image.h"
#include "practice/core/main_menu.h"
#include "practice/program/practice.h"
#include "runtime/program.h"
#include "runtime/shared_block.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"

namespace kw::practice {

/// A copy of the fixture course `tests/fixtures/<name>` in a scratch directory of its own,
/// removed at the end of the test.
struct CourseDir : testkit::CourseDir {
  explicit CourseDir(const std::string& name = "core")
      : testkit::CourseDir(name, testkit::fixture_course(name)) {}
};

/// The block the hub hands over for machine type `type` on a colour display, with the blue
/// background of the lessons (the main menu shows on the background of the activity before).
runtime::SharedBlock hub_block(i16 type, i16 display_flag = 0);

/// One run of `practice` on the headless host.
struct PracticeRun : testkit::Rig {
  explicit PracticeRun(const std::filesystem::path& dir, bool mono_adapter = false);

  /// Runs the whole program as the hub starts it.
  runtime::RunOutcome run_whole(const runtime::SharedBlock& block);
  /// Runs start-up and then `body` on the program's state.
  runtime::RunOutcome run_with(const runtime::SharedBlock& block,
                               const std::function<void(Practice&)>& body);
  /// Runs start-up and then the main loop from the main menu, where every activity returns.
  runtime::RunOutcome run(const runtime::SharedBlock& block);

  bool script_ended = false;  ///< the run ended because the script ran out of keys or time

 private:
  // Ends as the program does; a script that runs out ends the run with `script_ended` set.
  runtime::RunOutcome ending(const std::function<void()>& body);
};

/// An expected screen of 25 rows of 80 code page 437 characters, written by row and column
/// (both from 1).
class Canvas {
 public:
  Canvas() : rows_(25, std::string(80, ' ')) {}
  Canvas& put(int row, int col, const std::string& text);
  std::string text() const;

 private:
  std::vector<std::string> rows_;
};

/// The characters of a screen in the form of `Canvas::text` (codes 0 and 255 as blanks).
std::string screen_chars(const platform::ScreenImage& image);

/// Row `row` (from 1) of `screen_chars`.
std::string row_chars(const platform::ScreenImage& image, int row);

}  // namespace kw::practice
