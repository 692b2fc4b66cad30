// Course files that this user may not write or read. Saving the settings on a directory that
// cannot be written: the retry screen comes once, giving up skips the closing pages and starts
// the hub, and "LOGO1.DAT" stays whole. A file that cannot be read is no write-protected disk:
// the run ends with the system problem line of the statement that read it, and "LOGO1.DAT" is
// left byte for byte. Permission bits bind only an ordinary user: each run happens in a child
// process that is not root.

#include <gtest/gtest.h>

#include <set>

#include "tests/testkit/setup_run.h"
#include "tests/testkit/unprivileged.h"

namespace kw::setup_tests {
namespace {

constexpr char kRetryLine[] = "The course disk cannot be written.";  // prompt 3
constexpr char kClosingPage[] = "Your settings are saved.";          // page 10

// What the tests look at, in a form that passes through a pipe.
struct Summary {
  std::string next_program;
  int status = -1;
  int retry_screens = 0;  // how often the retry screen came up
  bool closing_pages = false;
  std::string screen;  // the last screen
};

std::string encode(const SetupResult& run) {
  int retry_screens = 0;
  bool shown_before = false;
  for (const platform::ScreenImage& frame : run.frames) {
    const bool shown = frame.text().find(kRetryLine) != std::string::npos;
    if (shown && !shown_before) ++retry_screens;
    shown_before = shown;
  }
  return run.outcome.next_program + "\n" + std::to_string(run.outcome.status) + "\n" +
         std::to_string(retry_screens) + "\n" + (run.showed(kClosingPage) ? "1" : "0") + "\n" +
         run.screen.text();
}

Summary decode(const std::string& text) {
  std::vector<std::string> f = lines_of(text);
  if (f.size() < 4) return {"", -1, 0, false, text};  // the child's own complaint
  Summary s{f[0], std::stoi(f[1]), std::stoi(f[2]), f[3] == "1", {}};
  for (std::size_t i = 4; i < f.size(); ++i) s.screen += f[i] + "\n";
  return s;
}

// Runs `setup` in `course` as an ordinary user; nothing when no such user can run it.
std::optional<Summary> run_unprivileged(const Course& course, const std::vector<std::string>& keys,
                                        std::string& why_not) {
  testkit::hand_to_check_user(course.path());
  const auto text = testkit::run_unprivileged(
      [&] {
        if (::access(course.path().c_str(), X_OK) != 0) return std::string("scratch dir closed");
        return encode(run_setup(course, "oem=0", keys));
      },
      why_not);
  if (!text) return std::nullopt;
  return decode(*text);
}

std::set<std::string> names_in(const Course& course) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(course.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The course directory and its files read-only.
void write_protect(const Course& course) {
  const fs::perms read_only =
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const auto& entry : fs::directory_iterator(course.path())) {
    fs::permissions(entry.path(), read_only);
  }
  fs::permissions(course.path(), read_only | fs::perms::owner_exec | fs::perms::group_exec |
                                     fs::perms::others_exec);
}

// Page 1, page 2, colour test, pages 6 to 9: the run then saves the settings.
const std::vector<std::string> kUpToSaving = {"a", "a", "1", "x", "x", "x", "1"};

TEST(SetupWriteProtect, RetryComesOnceThenSavingIsGivenUpAndTheHubStarts) {
  Course course;
  const std::string before = course.read("LOGO1.DAT");
  write_protect(course);
  std::vector<std::string> keys = kUpToSaving;
  keys.push_back("x");  // any key but Enter: try again, which fails once more
  std::string why_not;
  const auto run = run_unprivileged(course, keys, why_not);
  if (!run) GTEST_SKIP() << why_not;

  EXPECT_EQ(run->next_program, "KWHUB.EXE") << run->screen;
  EXPECT_EQ(run->status, 0);
  EXPECT_EQ(run->retry_screens, 1);
  EXPECT_FALSE(run->closing_pages);
  EXPECT_EQ(course.read("LOGO1.DAT"), before);
  // nothing half-written is left beside the course files
  EXPECT_EQ(names_in(course), (std::set<std::string>{"LOGO1.DAT", "MACHINE.DAT", "setup.dat"}));
}

TEST(SetupWriteProtect, EnterOnTheRetryScreenGivesUpAtOnce) {
  Course course;
  const std::string before = course.read("LOGO1.DAT");
  write_protect(course);
  std::vector<std::string> keys = kUpToSaving;
  keys.push_back("\r");
  std::string why_not;
  const auto run = run_unprivileged(course, keys, why_not);
  if (!run) GTEST_SKIP() << why_not;

  EXPECT_EQ(run->next_program, "KWHUB.EXE") << run->screen;
  EXPECT_EQ(run->retry_screens, 1);
  EXPECT_FALSE(run->closing_pages);
  EXPECT_EQ(course.read("LOGO1.DAT"), before);
}

TEST(SetupUnreadable, AFileThatCannotBeReadIsASystemProblemAndKeepsTheSettings) {
  struct Case {
    const char* file;
    fs::perms mode;
    const char* line;  // the system problem line
  };
  const Case cases[] = {
      {"MACHINE.DAT", fs::perms::none, "SYSTEM PROBLEM BASICA #  75 Line 110 Please get help."},
      {"setup.dat", fs::perms::none, "SYSTEM PROBLEM BASICA #  75 Line 26020 Please get help."},
      {"LOGO1.DAT", fs::perms::owner_write,  // may be written, not read
       "SYSTEM PROBLEM BASICA #  75 Line 26100 Please get help."},
  };
  for (const Case& c : cases) {
    Course course;
    const std::string before = course.read("LOGO1.DAT");
    fs::permissions(course.path() / c.file, c.mode);
    std::vector<std::string> keys = kUpToSaving;
    keys.insert(keys.end(), {"x", "x", "x"});  // a retry screen would take these and save
    std::string why_not;
    const auto run = run_unprivileged(course, keys, why_not);
    if (!run) GTEST_SKIP() << why_not;

    EXPECT_EQ(run->status, 1) << c.file << "\n" << run->screen;
    EXPECT_EQ(run->next_program, "") << c.file;
    EXPECT_EQ(run->retry_screens, 0) << c.file;
    EXPECT_NE(run->screen.find(c.line), std::string::npos) << c.file << "\n" << run->screen;
    EXPECT_EQ(course.read("LOGO1.DAT"), before) << c.file;
    EXPECT_EQ(names_in(course), (std::set<std::string>{"LOGO1.DAT", "MACHINE.DAT", "setup.dat"}))
        << c.file;
  }
}

}  // namespace
}  // namespace kw::setup_tests
