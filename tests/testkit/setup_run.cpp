/*
 * Plays one scripted run of setup from start to end and gathers what it showed. The host's
 * callback stores frames while the program runs; the last screen and the console text are read
 * afterwards, whichever way the run ended.
 */
#include "tests/testkit/setup_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/machine_settings.h"
#include "tests/testkit/rig.h"

namespace kw::setup_tests {

bool SetupResult::showed(const std::string& text) const {
  for (const platform::ScreenImage& frame : frames) {
    if (frame.text().find(text) != std::string::npos) return true;
  }
  return screen.text().find(text) != std::string::npos;
}

platform::ScreenImage SetupResult::frame_with(const std::string& text) const {
  for (const platform::ScreenImage& frame : frames) {
    if (frame.text().find(text) != std::string::npos) return frame;
  }
  return {};
}

SetupResult run_setup(const Course& course, const std::string& machine,
                      const std::vector<std::string>& keys,
                      const std::function<void(runtime::Runtime&)>& prepare) {
  std::string error;
  const auto settings = platform::parse_machine_settings(machine, error);
  EXPECT_TRUE(settings) << error;
  // A failed expectation does not stop the test, so a description that cannot be parsed still gets
  // a default machine.
  testkit::Rig rig(course.path(), settings.value_or(platform::MachineSettings{}));
  SetupResult result;
  rig.host.set_on_show([&](const platform::ScreenImage& image) { result.frames.push_back(image); });
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The first key comes at 6000 ms, not 0, and the third at 18000 ms.
    rig.host.key_at(static_cast<std::int64_t>(i + 1) * kKeyGapMs, keys[i]);
  }
  if (prepare) prepare(rig.rt);
  try {
    result.outcome = runtime::run_program("setup", [&] { setup::run_setup(rig.rt); });
  } catch (const platform::ScriptEnded& ended) {
    // The same exception reports a time limit, which does not count as waiting for a key.
    result.waiting_for_key = !ended.time_limit;
  }
  result.screen = rig.pc.screen();
  result.console = rig.host.console();
  return result;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Splitting at the line feed leaves the CR of a CR LF end: "a\r\nb" gives "a" and "b".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kw::setup_tests
