/*
 * Checks the hand-over by comparing returned values and error texts, and by real execs where the
 * outcome shows only in the started program. Since a successful exec would replace the test
 * runner, those run in a forked child whose standard output goes into a pipe; the parent reads it
 * to the end and then collects the child. The last test covers `run_program`, whose outcome names
 * the next program and holds its block.
 */
#include "runtime/handover.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>

#include "runtime/program.h"
#include "tests/testkit/scratch.h"

namespace kw::runtime {
namespace {

// The place of a program started in the current directory, with no user's directory or name.
CoursePlace here() {
  // The guide keeps its empty default, so of the hand-over's own variables only KEYWISE_SHARED is
  // set from this place.
  return {std::filesystem::current_path(), std::nullopt, ""};
}

TEST(Handover, ProgramNamesMapToFilesOfTheProgramDirectory) {
  struct Case {
    const char* program;
    const char* file;
  };
  // The list's type is spelled out because a range-for cannot deduce it from nested braces.
  for (const Case& c : std::initializer_list<Case>{{"KWHUB", "keywise"},
                                                   {"KWHUB.EXE", "keywise"},
                                                   {"kwhub.exe", "keywise"},
                                                   {"KwHub", "keywise"},
                                                   {"practice", "practice"},
                                                   {"SETUP.EXE", "setup"},
                                                   {"Practice.Exe", "practice"},
                                                   {".exe", ".exe"},
                                                   {"", ""},
                                                   {"../bin/sh", ""},
                                                   {"..", ""}}) {
    EXPECT_EQ(program_file_name(c.program), c.file) << c.program;
  }
}

TEST(Handover, EnvironmentCarriesTheBlockOnce) {
  SharedBlock block;
  block.machine_type = 3;
  block.colour_file_name = "CTABLE2.DAT";
  // KEYWISE_SHAREDX differs from the replaced variable only by its last letter and must survive.
  const char* environment[] = {"HOME=/home/u", "KEYWISE_SHARED=old", "TERM=xterm",
                               "KEYWISE_SHAREDX=kept", nullptr};
  // Kept entries stay in their order and the block comes last. In its text `machine_type` is the
  // eighth item and the colour file the ninth; the empty tenth, the test table's name, shows as
  // two commas in a row.
  EXPECT_EQ(handover_environment(environment, block, {}),
            (std::vector<std::string>{"HOME=/home/u", "TERM=xterm", "KEYWISE_SHAREDX=kept",
                                      "KEYWISE_SHARED=0,0,0,0,0,0,0,3,CTABLE2.DAT,,0,0,0,0,0"}));
}

TEST(Handover, AFailedStartIsReported) {
  std::string error;
  // Runs in the test process itself, which works only because each start here fails. The block and
  // the name are in order and the working directory exists, so the failure comes from `execve`.
  exec_program("/nonexistent-dir", "KWHUB", {}, here(), error);
  EXPECT_EQ(error, "cannot start keywise (/nonexistent-dir/keywise): No such file or directory");
  SharedBlock bad;
  bad.test_table_name = "A,B";
  // The block is checked before the path is tried, so the missing directory does not appear in the
  // message.
  exec_program("/nonexistent-dir", "practice", bad, here(), error);
  EXPECT_EQ(error, "cannot start practice: shared block item 10: text holds a comma");
  bad.test_table_name = "A\nB";
  exec_program("/nonexistent-dir", "practice", bad, here(), error);
  EXPECT_EQ(error, "cannot start practice: shared block item 10: text holds a control character");
  // Joined to "/bin" this name would lead to a real shell; the name check stops it first.
  exec_program("/bin", "../bin/sh", {}, here(), error);
  EXPECT_EQ(error, "cannot start \"../bin/sh\": not a program name");
}

TEST(Handover, AProgramIsNeverStartedFromTheCurrentDirectory) {
  // Where the program's own directory is not known (no /proc), the current directory, which
  // anyone sharing the course may write, holds a program of the same name.
  const std::filesystem::path dir = testkit::scratch_path("handover");
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "practice") << "#!/bin/sh\necho started from here\n";
  // Without the execute permission a wrongly attempted start would fail by itself and prove
  // nothing.
  std::filesystem::permissions(dir / "practice", std::filesystem::perms::owner_all);
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], 1);
    std::string error;
    if (::chdir(dir.c_str()) == 0) {
      for (const char* unknown : {"", "bin"}) {  // none, or not a whole path
        // `here()` is evaluated after the `chdir`, so the place is the scratch directory. Joining
        // "" and "practice" would give a relative path, which `execve` would look up right there.
        exec_program(unknown, "practice", {}, here(), error);
        std::printf("%s\n", error.c_str());
      }
    }
    // `_exit` does not flush stdio, so the buffered messages would be lost without this.
    std::fflush(stdout);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string printed;
  char buffer[4096];
  // `read` returns 0 once no write end is open, which is why the parent has closed its own.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  std::filesystem::remove_all(dir);
  const std::string refused =
      "cannot start practice: the directory of the running program is not known\n";
  // One refusal for each of the two directories; a script that had run would have printed its own
  // line instead.
  EXPECT_EQ(printed, refused + refused);
}

TEST(Handover, EnvironmentCarriesTheCoursePlace) {
  const char* environment[] = {"KEYWISE_USER_DIR=/stale", "HOME=/home/u",
                               "KEYWISE_COURSE_NAME=stale", "KEYWISE_GUIDE=stale", nullptr};
  const std::string block_text = "KEYWISE_SHARED=" + format_shared_block({});
  struct Case {
    CoursePlace place;
    std::vector<std::string> wanted;
  };
  // The first case replaces the three stale values; the second has none to set, and the stale ones
  // must still be gone.
  for (const Case& c : {
           Case{{"/c", "/home/u/.config/keywise", "home-row", "fr"},
                {"HOME=/home/u", "KEYWISE_USER_DIR=/home/u/.config/keywise",
                 "KEYWISE_COURSE_NAME=home-row", "KEYWISE_GUIDE=fr", block_text}},
           // A course in place, with the guide off.
           Case{{"/c", std::nullopt, "", ""}, {"HOME=/home/u", block_text}},
       }) {
    // The number of wanted entries, 5 or 2, tells which case failed.
    EXPECT_EQ(handover_environment(environment, {}, c.place), c.wanted) << c.wanted.size();
  }
}

// What a child process that runs `start` prints, and its exit status.
std::pair<std::string, int> output_of_child(const std::function<void()>& start) {
  int out[2];
  if (::pipe(out) != 0) return {"no pipe", -1};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    // A successful exec does not come back from here, so status 99 means that the start failed.
    start();
    ::_exit(99);
  }
  ::close(out[1]);
  std::string printed;
  char buffer[4096];
  // Read to the end before waiting: a child that filled the pipe would block, and waiting for it
  // first would never finish.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  return {printed, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(Handover, TheNextProgramReplacesTheProcessAndReceivesTheBlock) {
  // A child process execs `env` from /usr/bin, which prints the environment it was given.
  SharedBlock block;
  block.menu_choice = runtime::kLeftActivity;
  block.test_table_name = "TIME 1";
  const auto [printed, status] = output_of_child([&] {
    ::setenv("KEYWISE_SHARED", "stale", 1);
    std::string error;
    // "ENV.EXE" becomes "env". The stale variable was set in the child alone, so the test runner's
    // environment is untouched.
    exec_program("/usr/bin", "ENV.EXE", block, here(), error);
  });
  EXPECT_EQ(status, 0);
  // The line break put in front lets the entry match on the first line too; the one at the end
  // makes sure nothing follows it.
  EXPECT_NE(("\n" + printed).find("\nKEYWISE_SHARED=99,0,0,0,0,0,0,0,,TIME 1,0,0,0,0,0\n"),
            std::string::npos)
      << printed;
  EXPECT_EQ(printed.find("stale"), std::string::npos);
}

TEST(Handover, TheNextProgramStartsInTheCourseDirectory) {
  // `pwd` prints the directory it was started in; this process stays where it is.
  const std::filesystem::path before = std::filesystem::current_path();
  // Resolved to a path without symbolic links, as `pwd` may print the physical directory.
  const CoursePlace course{std::filesystem::canonical("/usr/share"), std::nullopt, ""};
  const auto [printed, status] = output_of_child([&] {
    std::string error;
    exec_program("/bin", "PWD", {}, course, error);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(printed, course.directory.string() + "\n");
  EXPECT_EQ(std::filesystem::current_path(), before);
  std::string error;
  // Safe to call in this process: `chdir` fails, so it neither moves nor reaches `execve`.
  exec_program("/bin", "PWD", {}, {"/nonexistent-dir", std::nullopt, ""}, error);
  EXPECT_EQ(error, "cannot start pwd: cannot enter /nonexistent-dir: No such file or directory");
}

TEST(Program, RunOutcomeTellsHowTheBodyEnded) {
  SharedBlock block;
  block.menu_choice = runtime::kLeftActivity;
  // A body ends by throwing; a `ProgramEnd` with a program's name asks for a chain, and its block
  // comes back in the outcome.
  RunOutcome chained = run_program("practice", [&] { throw ProgramEnd{0, "KWHUB", block, {}}; });
  EXPECT_EQ(chained.status, 0);
  EXPECT_EQ(chained.next_program, "KWHUB");
  EXPECT_EQ(chained.block, block);
  EXPECT_EQ(chained.error_report, "");

  RunOutcome ended = run_program("setup", [] { throw ProgramEnd{3, {}, {}, "bye"}; });
  EXPECT_EQ(ended.status, 3);
  EXPECT_EQ(ended.next_program, "");
  EXPECT_EQ(ended.error_report, "bye");  // the program's own words for standard error

  // An error that ends the body gives status 1 and a report made of the program's name, the
  // error's number and text, and the file.
  RunOutcome failed = run_program("practice", [] {
    throw RuntimeError{kFileNotFound, "ENDKW.DAT", 0, ""};
  });
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.error_report, "practice: error 53 (file not found): ENDKW.DAT");

  // A body that simply returns counts as success.
  EXPECT_EQ(run_program("practice", [] {}).status, 0);
}

}  // namespace
}  // namespace kw::runtime
