#pragma once
// For the tests of setup here and in tests/: running the whole setup program headless in a
// scratch copy of the fixture course, with scripted keys and the emulated machine's settings,
// keeping every screen it showed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine_settings.h"
#include "platform/pc.h"
#include "runtime/program.h"
#include "runtime/runtime.h"
#include "setup/setup_flow.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/headless_host.h"

namespace kw::setup_tests {

namespace fs = std::filesystem;

/// Keys arrive this far apart: longer than the pause of `setup`, which would discard them.
inline constexpr std::int64_t kKeyGapMs = 6000;

/// A course directory for one test: a copy of tests/fixtures/setup, removed at the end.
struct Course : testkit::CourseDir {
  Course() : testkit::CourseDir("setup", testkit::fixture_course("setup")) {}
};

/// A headless host that keeps every screen the program showed.
class RecordingHost : public testkit::HeadlessHost {
 public:
  void show(const platform::ScreenImage& image) override {
    HeadlessHost::show(image);
    frames.push_back(image);
  }
  std::vector<platform::ScreenImage> frames;
};

/// How one run of `setup` went.
struct SetupResult {
  runtime::RunOutcome outcome;
  bool waiting_for_key = false;  ///< the script ran out while the program waited for a key
  std::vector<platform::ScreenImage> frames;  ///< every screen shown, in order
  platform::ScreenImage screen;               ///< the screen at the end
  std::string console;                        ///< every byte that reached the console

  /// True when some screen shown had `text` in it.
  bool showed(const std::string& text) const {
    for (const platform::ScreenImage& frame : frames) {
      if (frame.text().find(text) != std::string::npos) return true;
    }
    return screen.text().find(text) != std::string::npos;
  }
  /// The first screen shown that has `text` in it (a default screen when none has).
  platform::ScreenImage frame_with(const std::string& text) const {
    for (const platform::ScreenImage& frame : frames) {
      if (frame.text().find(text) != std::string::npos) return frame;
    }
    return {};
  }
};

/// Runs `setup` in `course` on a machine described as in KEYWISE_MACHINE, with `keys` arriving
/// `kKeyGapMs` apart (a key is one character, or "\0" plus a scan code for an extended key).
/// `prepare`, when given, gets the run-time before the program starts (to arm a fault).
inline SetupResult run_setup(const Course& course, const std::string& machine,
                             const std::vector<std::string>& keys,
                             const std::function<void(runtime::Runtime&)>& prepare = {}) {
  std::string error;
  const auto settings = platform::parse_machine_settings(machine, error);
  EXPECT_TRUE(settings) << error;
  RecordingHost host;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    host.key_at(static_cast<std::int64_t>(i + 1) * kKeyGapMs, keys[i]);
  }
  platform::Pc pc(settings.value_or(platform::MachineSettings{}), host);
  runtime::Runtime rt(pc, course.path());
  if (prepare) prepare(rt);
  SetupResult result;
  try {
    result.outcome = runtime::run_program("setup", [&] { setup::run_setup(rt); });
  } catch (const platform::ScriptEnded& ended) {
    result.waiting_for_key = !ended.time_limit;
  }
  result.frames = std::move(host.frames);
  result.screen = pc.screen();
  result.console = host.console();
  return result;
}

/// The lines of a text file, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kw::setup_tests
