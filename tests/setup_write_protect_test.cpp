// Saving the settings on a course directory that cannot be written: the retry screen comes
// once, giving up skips the closing pages and starts the hub, and "LOGO1.DAT" stays whole.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "tests/setup_run.h"

namespace kw::setup_tests {
namespace {

constexpr char kRetryLine[] = "The course disk cannot be written.";  // prompt 3
constexpr char kClosingPage[] = "Your settings are saved.";          // page 10
constexpr uid_t kNobody = 65534;

// What the tests look at, in a form that passes through a pipe.
struct Summary {
  std::string next_program;
  int status = -1;
  int retry_screens = 0;  // how often the retry screen came up
  bool closing_pages = false;
};

Summary summarise(const SetupResult& run) {
  Summary summary{run.outcome.next_program, run.outcome.status, 0, run.showed(kClosingPage)};
  bool shown_before = false;
  for (const platform::ScreenImage& frame : run.frames) {
    const bool shown = frame.text().find(kRetryLine) != std::string::npos;
    if (shown && !shown_before) ++summary.retry_screens;
    shown_before = shown;
  }
  return summary;
}

std::string encode(const Summary& s) {
  return s.next_program + "\n" + std::to_string(s.status) + "\n" + std::to_string(s.retry_screens) +
         "\n" + (s.closing_pages ? "1" : "0") + "\n";
}

Summary decode(const std::string& text) {
  const std::vector<std::string> f = lines_of(text);
  if (f.size() != 4) return {};
  return {f[0], std::stoi(f[1]), std::stoi(f[2]), f[3] == "1"};
}

// Runs `setup` with the course directory and its files read-only. Permissions bind only an
// ordinary user: when the tests run as root, the run happens in a child process that has given
// up root for the user "nobody".
Summary run_write_protected(const Course& course, const std::vector<std::string>& keys) {
  for (const auto& entry : fs::directory_iterator(course.dir)) {
    fs::permissions(entry.path(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::permissions(course.dir, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  if (::geteuid() != 0) return summarise(run_setup(course, "oem=0", keys));

  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    const gid_t no_groups[] = {kNobody};
    if (::setgroups(1, no_groups) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(2);
    }
    if (::access((course.dir / "LOGO1.DAT").c_str(), R_OK) != 0) ::_exit(4);  // TMPDIR closed
    const std::string text = encode(summarise(run_setup(course, "oem=0", keys)));
    const bool written =
        ::write(pipe_ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipe_ends[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return decode(text);
}

// Page 1, page 2, colour test, pages 6 to 9: the run then saves the settings.
const std::vector<std::string> kUpToSaving = {"a", "a", "1", "x", "x", "x", "1"};

TEST(SetupWriteProtect, RetryComesOnceThenSavingIsGivenUpAndTheHubStarts) {
  Course course;
  const std::string before = course.read("LOGO1.DAT");
  std::vector<std::string> keys = kUpToSaving;
  keys.push_back("x");  // any key but Enter: try again, which fails once more
  const Summary run = run_write_protected(course, keys);

  EXPECT_EQ(run.next_program, "KWHUB.EXE");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.retry_screens, 1);
  EXPECT_FALSE(run.closing_pages);
  EXPECT_EQ(course.read("LOGO1.DAT"), before);
  std::set<std::string> names;  // nothing half-written is left beside the course files
  for (const auto& entry : fs::directory_iterator(course.dir)) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"LOGO1.DAT", "MACHINE.DAT", "setup.dat"}));
}

TEST(SetupWriteProtect, EnterOnTheRetryScreenGivesUpAtOnce) {
  Course course;
  const std::string before = course.read("LOGO1.DAT");
  std::vector<std::string> keys = kUpToSaving;
  keys.push_back("\r");
  const Summary run = run_write_protected(course, keys);

  EXPECT_EQ(run.next_program, "KWHUB.EXE");
  EXPECT_EQ(run.retry_screens, 1);
  EXPECT_FALSE(run.closing_pages);
  EXPECT_EQ(course.read("LOGO1.DAT"), before);
}

}  // namespace
}  // namespace kw::setup_tests
