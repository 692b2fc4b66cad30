#pragma once
// For the tests of setup: running the whole setup program headless in a scratch copy of the
// fixture course, with scripted keys and the emulated machine's settings, keeping every screen
// it showed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen_image.h"
#include "runtime/program.h"
#include "runtime/runtime.h"
#include "setup/setup_flow.h"
#include "tests/testkit/course_dir.h"

namespace kw::setup_tests {

namespace fs = std::filesystem;

/// Keys arrive this far apart: longer than the pause of `setup`, which would discard them.
inline constexpr std::int64_t kKeyGapMs = 6000;

/// A course directory for one test: a copy of tests/fixtures/setup, removed at the end.
struct Course : testkit::CourseDir {
  Course() : testkit::CourseDir("setup", testkit::fixture_course("setup")) {}
};

/// How one run of `setup` went.
struct SetupResult {
  runtime::RunOutcome outcome;
  bool waiting_for_key = false;  ///< the script ran out while the program waited for a key
  std::vector<platform::ScreenImage> frames;  ///< every screen shown, in order
  platform::ScreenImage screen;               ///< the screen at the end
  std::string console;                        ///< every byte that reached the console

  /// True when some screen shown had `text` in it.
  bool showed(const std::string& text) const;
  /// The first screen shown that has `text` in it (a default screen when none has).
  platform::ScreenImage frame_with(const std::string& text) const;
};

/// Runs `setup` in `course` on a machine described as in KEYWISE_MACHINE, with `keys` arriving
/// `kKeyGapMs` apart (a key is one character, or "\0" plus a scan code for an extended key).
/// `prepare`, when given, gets the run-time before the program starts (to arm a fault).
SetupResult run_setup(const Course& course, const std::string& machine,
                      const std::vector<std::string>& keys,
                      const std::function<void(runtime::Runtime&)>& prepare = {});

/// The lines of a text file, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace kw::setup_tests
