// Saving the settings when the system fails a call of writing "LOGO1.DAT": the open of the new
// file, any of its writes, the flush to the disk, the close or the rename. Whichever fails, the
// old file stays byte for byte and nothing is left beside it; a full disk or a failed write ends
// the run with the system problem line, a write-protected disk offers the retry screen.

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "tests/testkit/setup_run.h"

namespace kw::setup_tests {
namespace {

// Page 1, page 2, colour test, pages 6 to 9: the run then saves; then the closing pages.
const std::vector<std::string> kUpToSaving = {"a", "a", "1", "x", "x", "x", "1"};
constexpr std::size_t kWriteSize = 32;  // the new file goes to the system 32 bytes at a time
const std::set<std::string> kCourseFiles = {"LOGO1.DAT", "MACHINE.DAT", "setup.dat"};

SetupResult run_with_fault(const Course& course, int step, int error,
                           const std::vector<std::string>& more_keys) {
  std::vector<std::string> keys = kUpToSaving;
  keys.insert(keys.end(), more_keys.begin(), more_keys.end());
  return run_setup(course, "oem=0", keys, [&](runtime::Runtime& rt) {
    rt.files().arm_write_fault({step, error, kWriteSize});
  });
}

std::set<std::string> names_in(const Course& course) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(course.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// What a save that nothing fails writes, and its system calls: the open, the writes, the flush,
// the close and the rename. A fault armed one call later does not touch the save.
struct CleanSave {
  std::string bytes;
  int steps = 0;
};

CleanSave clean_save() {
  Course course;
  run_setup(course, "oem=0", {"a", "a", "1", "x", "x", "x", "1", "x", "x"});
  CleanSave save{course.read("LOGO1.DAT"), 0};
  save.steps = 1 + static_cast<int>((save.bytes.size() + kWriteSize - 1) / kWriteSize) + 3;
  Course late;
  const SetupResult run = run_with_fault(late, save.steps + 1, ENOSPC, {"x", "x"});
  EXPECT_EQ(run.outcome.next_program, "KWHUB.EXE");
  EXPECT_EQ(late.read("LOGO1.DAT"), save.bytes);
  return save;
}

TEST(SetupWriteFault, AFullDiskOrAFailedWriteAtAnyStepKeepsTheOldFile) {
  const CleanSave save = clean_save();
  struct Case {
    int error;
    const char* line;  // the system problem line, up to the statement number
  };
  const Case cases[] = {{ENOSPC, "SYSTEM PROBLEM BASICA #  61 Line 26"},
                        {EIO, "SYSTEM PROBLEM BASICA #  57 Line 26"}};
  for (const Case& c : cases) {
    for (int step = 1; step <= save.steps; ++step) {
      SCOPED_TRACE("error " + std::to_string(c.error) + " at step " + std::to_string(step));
      Course course;
      const std::string before = course.read("LOGO1.DAT");
      const SetupResult run = run_with_fault(course, step, c.error, {"x", "x"});
      EXPECT_EQ(run.outcome.status, 1);
      EXPECT_NE(run.screen.text().find(c.line), std::string::npos) << run.screen.text();
      EXPECT_EQ(course.read("LOGO1.DAT"), before);
      EXPECT_EQ(names_in(course), kCourseFiles);
    }
  }
}

TEST(SetupWriteFault, AWriteProtectedDiskAtAnyStepOffersTheRetry) {
  const CleanSave save = clean_save();
  for (int step = 1; step <= save.steps; ++step) {
    SCOPED_TRACE("write-protected at step " + std::to_string(step));
    // Enter gives up saving: the old file stays and the hub starts.
    Course given_up;
    const std::string before = given_up.read("LOGO1.DAT");
    const SetupResult up = run_with_fault(given_up, step, EROFS, {"\r"});
    EXPECT_TRUE(up.showed("The course disk cannot be written."));
    EXPECT_EQ(up.outcome.next_program, "KWHUB.EXE");
    EXPECT_EQ(given_up.read("LOGO1.DAT"), before);
    EXPECT_EQ(names_in(given_up), kCourseFiles);
    // Any other key tries again, and the second save, which nothing fails, completes.
    Course retried;
    const SetupResult again = run_with_fault(retried, step, EROFS, {"x", "x", "x"});
    EXPECT_EQ(again.outcome.next_program, "KWHUB.EXE");
    EXPECT_EQ(retried.read("LOGO1.DAT"), save.bytes);
    EXPECT_EQ(names_in(retried), kCourseFiles);
  }
}

}  // namespace
}  // namespace kw::setup_tests
