#include "tests/testkit/course_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>

#include <string>

#include "tests/testkit/course_dir.h"

namespace kw::testkit {
namespace {

// A timer's signal that interrupts a copy, as the fuzzer's does, does not fail it.
TEST(CourseFiles, ACopyGoesOnWhereSignalsInterruptIt) {
  const CourseDir from("copy_from");
  const std::string big(16 * 1024 * 1024, 'x');
  from.write("RAND1", big);
  from.write("LOGO1.DAT", "settings");
  const CourseDir to("copy_to");
  struct sigaction on_alarm {
  }, before{};
  on_alarm.sa_handler = [](int) {};  // no SA_RESTART: a system call it interrupts fails
  ::sigaction(SIGALRM, &on_alarm, &before);
  const itimerval every_20us{{0, 20}, {0, 20}};
  ::setitimer(ITIMER_REAL, &every_20us, nullptr);
  int failed = 0;
  for (int round = 0; round < 10; ++round) {
    try {
      copy_course_files(from.path(), to.path());
    } catch (const std::exception&) {
      ++failed;
    }
  }
  const itimerval stop{};
  ::setitimer(ITIMER_REAL, &stop, nullptr);
  ::sigaction(SIGALRM, &before, nullptr);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(to.names(), (std::vector<std::string>{"LOGO1.DAT", "RAND1"}));
  EXPECT_TRUE(to.read("RAND1") == big);
  EXPECT_EQ(to.read("LOGO1.DAT"), "settings");
}

}  // namespace
}  // namespace kw::testkit
