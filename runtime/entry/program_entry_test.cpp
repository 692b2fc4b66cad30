#include "runtime/entry/program_entry.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace kw::runtime
