#include "runtime/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "tests/testkit/course_dir.h"
#include "tests/testkit/signals.h"

namespace kw::runtime {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
 protected:
  testkit::CourseDir out_{"whole_out"};
  testkit::CourseDir elsewhere_{"whole_elsewhere"};
};

// A link under the name is replaced by the file; what it leads to is neither written nor made.
TEST_F(WholeFileTest, ALinkUnderTheNameIsReplacedNeverWrittenThrough) {
  elsewhere_.write("victim", "precious\n");
  fs::create_symlink(elsewhere_.path() / "victim", out_.path() / "CTABLE1.DAT");
  fs::create_symlink(elsewhere_.path() / "made", out_.path() / "TTEXT.DAT");  // leads nowhere
  for (const char* name : {"CTABLE1.DAT", "TTEXT.DAT"}) {
    EXPECT_EQ(write_whole_file(out_.path() / name, "built\r\n"), std::nullopt) << name;
    EXPECT_FALSE(fs::is_symlink(out_.path() / name)) << name;
    EXPECT_EQ(out_.read(name), "built\r\n") << name;
  }
  EXPECT_EQ(elsewhere_.names(), std::vector<std::string>{"victim"});
  EXPECT_EQ(elsewhere_.read("victim"), "precious\n");
  EXPECT_EQ(out_.names(), (std::vector<std::string>{"CTABLE1.DAT", "TTEXT.DAT"}));
}

TEST_F(WholeFileTest, ANameHeldByNoRegularFileIsLeftAsItIs) {
  fs::create_directories(out_.path() / "DIR");
  ASSERT_EQ(::mkfifo((out_.path() / "FIFO").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* cause;
  };
  for (const Case& c : {Case{"DIR", "is a directory"}, Case{"FIFO", "is not a regular file"}}) {
    const std::optional<WriteFailure> failure = write_whole_file(out_.path() / c.name, "x");
    ASSERT_TRUE(failure.has_value()) << c.name;
    EXPECT_EQ(failure->cause, c.cause);
  }
  EXPECT_TRUE(fs::is_fifo(out_.path() / "FIFO"));
  EXPECT_EQ(out_.names(), (std::vector<std::string>{"DIR", "FIFO"}));
}

TEST_F(WholeFileTest, TheOldFileKeepsItsPermissionsAndANewOneFollowsTheMask) {
  out_.write("OLD", "old");
  fs::permissions(out_.path() / "OLD", fs::perms::owner_read | fs::perms::owner_write);
  const mode_t mask = ::umask(027);
  EXPECT_EQ(write_whole_file(out_.path() / "OLD", "new"), std::nullopt);
  EXPECT_EQ(write_whole_file(out_.path() / "NEW", "new"), std::nullopt);
  ::umask(mask);
  EXPECT_EQ(fs::status(out_.path() / "OLD").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(out_.path() / "NEW").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(out_.read("OLD") + out_.read("NEW"), "newnew");
}

// A signal that ends the program while a new version exists waits until it is gone: committed,
// or abandoned when the program ends another way first.
TEST_F(WholeFileTest, AnEndingSignalDuringASaveLeavesNoNewVersion) {
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
    for (const bool commits : {true, false}) {
      out_.write("LOGO1.DAT", "old");
      const pid_t child = ::fork();
      if (child == 0) {
        testkit::end_by_default(sig);
        {
          NewVersion version(out_.path() / "LOGO1.DAT");
          ::kill(::getpid(), sig);
          if (commits) version.commit("new");
        }
        ::_exit(0);  // the signal, let through, ends the child before this
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << " " << commits;
      EXPECT_EQ(out_.names(), std::vector<std::string>{"LOGO1.DAT"}) << sig;
      EXPECT_EQ(out_.read("LOGO1.DAT"), commits ? "new" : "old") << sig;
    }
  }
}

// A new file, an old one longer than the new text, a link (never written through: what it
// leads to stays as it was) and a directory that is not there.
TEST(ScratchFile, WritesTheTextAloneAndNeverThroughALink) {
  const testkit::CourseDir dir("scratch");
  const fs::path at = dir.path();
  dir.write("old", "a much longer text than the new one");
  dir.write("target", "kept");
  fs::create_symlink(at / "target", at / "link");
  struct Case {
    const char* name;
    std::string cause;
  };
  const Case cases[] = {
      {"new", ""},
      {"old", ""},
      {"link", "Too many levels of symbolic links"},
      {"missing/file", "No such file or directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write_scratch_file(at / c.name, "bytes\n"), c.cause) << c.name;
    if (c.cause.empty()) {
      EXPECT_EQ(dir.read(c.name), "bytes\n") << c.name;
    }
  }
  EXPECT_EQ(dir.read("target"), "kept");
}

}  // namespace
}  // namespace kw::runtime
