#include "runtime/entry/program_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/testkit/pty_rig.h"
#include "tests/testkit/scratch.h"

namespace kw::runtime {
namespace {

/// Runs `program_main` with the two variables set; returns its status and standard error.
std::pair<int, std::string> start_with(const char* machine, const char* shared) {
  ::setenv("KEYWISE_MACHINE", machine, 1);
  ::setenv("KEYWISE_SHARED", shared, 1);
  bool body_ran = false;
  ::testing::internal::CaptureStderr();
  char name[] = "practice";
  char* argv[] = {name, nullptr};
  int status =
      program_main("practice", 1, argv, [&](Runtime&, const SharedBlock&) { body_ran = true; });
  std::string errors = ::testing::internal::GetCapturedStderr();
  ::unsetenv("KEYWISE_MACHINE");
  ::unsetenv("KEYWISE_SHARED");
  EXPECT_FALSE(body_ran);
  return {status, errors};
}

TEST(ProgramMain, ABadEnvironmentStopsBeforeTheTerminalIsTaken) {
  EXPECT_EQ(start_with("display=green", ""),
            std::make_pair(
                1, std::string("practice: KEYWISE_MACHINE: ") + [] {
                  std::string error;
                  platform::parse_machine_settings("display=green", error);
                  return error;
                }() + "\n"));
  EXPECT_EQ(start_with("", "1,2,3"),
            std::make_pair(1, std::string("practice: KEYWISE_SHARED: 3 items, expected 15\n")));
}

// Ctrl+C ends the program from inside the terminal host, at once: what the program had kept to
// say at its end (a journal it could not write, say) is said all the same, once the terminal
// is restored, with its control characters shown as text.
TEST(ProgramMain, CtrlCSaysWhatTheProgramKeptToSay) {
  const std::filesystem::path said = testkit::scratch_path("entry_said");
  platform::PtyRig::Options options;
  options.env = {{"KEYWISE_MACHINE", ""}, {"KEYWISE_SHARED", ""}};
  platform::PtyRig rig(
      options, [&](platform::TerminalHost& first, const platform::PtyRig::Reporter& report) {
        first.stop();  // the program takes the terminal itself
        if (!std::freopen(said.c_str(), "w", stderr)) return;
        char name[] = "practice";
        char* argv[] = {name, nullptr};
        program_main("practice", 1, argv, [&](Runtime& rt, const SharedBlock&) {
          rt.add_exit_notice("cannot write journal.csv: is not a regular file\x1b[2J");
          report.line("kept");
          while (rt.inkey().empty()) {
          }
          report.line("a key came");
        });
      });
  ASSERT_EQ(rig.report(), "kept");
  rig.type("\x03");
  EXPECT_EQ(rig.status(), 130);
  std::ifstream in(said);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "practice: cannot write journal.csv: is not a regular file\\x1B[2J\n");
  std::filesystem::remove(said);
}

}  // namespace
}  // namespace kw::runtime
