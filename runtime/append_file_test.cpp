#include "runtime/append_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/testkit/scratch.h"
#include "tests/testkit/unprivileged.h"

namespace kw::runtime {
namespace {

namespace fs = std::filesystem;

constexpr char kHead[] = "time,what\n";
constexpr char kOne[] = "1,first\n";
constexpr char kTwo[] = "2,second\n";

class AppendFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_);
  }
  void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  const fs::path dir_ = testkit::scratch_path("append");
  const fs::path file_ = dir_ / "log.csv";
};

TEST_F(AppendFileTest, TheHeaderComesOnlyWithTheRecordThatMakesTheFile) {
  const fs::path deep = dir_ / "a" / "b" / "log.csv";
  const mode_t mask = ::umask(022);
  EXPECT_EQ(append_to_file(deep, kOne, kHead), "");
  ::umask(mask);
  EXPECT_EQ(append_to_file(deep, kTwo, kHead), "");
  EXPECT_EQ(read(deep), std::string(kHead) + kOne + kTwo);
  EXPECT_EQ(std::distance(fs::directory_iterator(deep.parent_path()), {}), 1);  // none beside
  EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  // A file that was there, empty, was not made for the records: it gets none.
  put(file_, "");
  EXPECT_EQ(append_to_file(file_, kOne, kHead), "");
  EXPECT_EQ(read(file_), kOne);
}

TEST_F(AppendFileTest, AnUnfinishedLastLineStaysApart) {
  put(file_, std::string(kOne) + "2,sec");
  EXPECT_EQ(append_to_file(file_, kTwo, kHead), "");
  EXPECT_EQ(read(file_), std::string(kOne) + "2,sec\n" + kTwo);
}

TEST_F(AppendFileTest, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir_ / "read fifo").c_str(), 0600), 0);
  // A FIFO another process reads would take the record: it must not.
  const int reader = ::open((dir_ / "read fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fs::create_directory(dir_ / "directory");
  put(dir_ / "target", kOne);
  fs::create_symlink(dir_ / "target", dir_ / "link");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  struct Case {
    fs::path path;
    std::string cause;
  };
  const Case cases[] = {
      {dir_ / "fifo", "is not a regular file"},  {dir_ / "read fifo", "is not a regular file"},
      {dir_ / "directory", "is a directory"},    {"/dev/null", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},    {dir_ / "link", "is a symbolic link"},
      {dir_ / "dangling", "is a symbolic link"},
  };
  for (const Case& c : cases) EXPECT_EQ(append_to_file(c.path, kTwo, kHead), c.cause) << c.path;
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing went into the FIFO
  ::close(reader);
  EXPECT_EQ(read(dir_ / "target"), kOne);
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_TRUE(fs::is_empty(dir_ / "directory"));
}

TEST_F(AppendFileTest, ARefusalOfTheSystemIsItsCause) {
  put(file_, kOne);
  fs::permissions(file_, fs::perms::owner_read);
  fs::create_directory(dir_ / "locked");
  testkit::hand_to_check_user(dir_);
  fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  std::string why_not;
  const auto report = testkit::run_unprivileged(
      [&] {
        return append_to_file(file_, kTwo) + "; " +
               append_to_file(dir_ / "locked" / "new.csv", kTwo, kHead) + "; " +
               append_to_file(dir_ / "locked" / "sub" / "new.csv", kTwo, kHead);
      },
      why_not);
  if (!report) GTEST_SKIP() << why_not;
  EXPECT_EQ(*report, "Permission denied; Permission denied; Permission denied");
  EXPECT_EQ(read(file_), kOne);
  EXPECT_EQ(fs::directory_iterator(dir_ / "locked"), fs::directory_iterator());
}

// A file size limit makes the system write only part of a record, as a full disk does.
TEST_F(AppendFileTest, ARecordIsWrittenWholeOrNotAtAll) {
  const std::string before = std::string(kHead) + kOne;
  struct Case {
    off_t room;  // bytes the limit leaves beyond the file
    std::string cause;
  };
  const Case cases[] = {{4, "disk full"}, {0, "File too large"}};
  for (const Case& c : cases) {
    put(file_, before);
    testkit::hand_to_check_user(dir_);
    std::string why_not;
    const auto report = testkit::run_unprivileged(
        [&] {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit limit{static_cast<rlim_t>(before.size() + c.room),
                             static_cast<rlim_t>(before.size() + c.room)};
          ::setrlimit(RLIMIT_FSIZE, &limit);
          return append_to_file(file_, kTwo, kHead);
        },
        why_not);
    if (!report) GTEST_SKIP() << why_not;
    EXPECT_EQ(*report, c.cause) << c.room;
    EXPECT_EQ(read(file_), before) << c.room;
  }
}

TEST_F(AppendFileTest, FirstRecordsWrittenTogetherGetOneHeader) {
  constexpr int kWriters = 8;
  for (int round = 0; round < 10; ++round) {
    const fs::path file = dir_ / ("round" + std::to_string(round) + ".csv");
    // Each writer's record: its number and a long run of its own letter.
    const auto record = [](int w) {
      return std::to_string(w) + "," + std::string(200, static_cast<char>('a' + w));
    };
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::_exit(append_to_file(file, record(w) + "\n", kHead).empty() ? 0 : 1);
      }
      children.push_back(child);
    }
    for (pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::istringstream lines(read(file));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line + "\n", kHead) << round;
    std::vector<bool> seen(kWriters);
    while (std::getline(lines, line)) {
      const int w = line[0] - '0';
      ASSERT_TRUE(w >= 0 && w < kWriters) << line;
      EXPECT_EQ(line, record(w));
      EXPECT_FALSE(seen[w]) << line;
      seen[w] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kWriters) << round;
  }
}

}  // namespace
}  // namespace kw::runtime
