/*
 * Exercises `LineReader` on real files: how it splits and numbers lines under a byte bound, what
 * it refuses to open, how much memory it takes and how it starts near the end. The fixture sets up
 * a scratch directory before a test and removes it afterwards, and `put` fills the one file in it.
 * `lines_of` drains a reader into numbered strings, so that a whole run is compared with one list.
 * The permission and memory tests read through `run_unprivileged` and are skipped when it gives no
 * report.
 */
#include "runtime/line_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/testkit/scratch.h"
#include "tests/testkit/unprivileged.h"

namespace kw::runtime {
namespace {

namespace fs = std::filesystem;

class LineReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream is destroyed at the end of its statement, so the bytes are flushed and
  // the file closed before a reader opens the returned path.
  fs::path put(const std::string& bytes) {
    std::ofstream(file_, std::ios::binary) << bytes;
    return file_;
  }
  // Declared before `file_`, whose initializer uses it; members are initialized in the order of
  // declaration.
  const fs::path dir_ = testkit::scratch_path("lines");
  const fs::path file_ = dir_ / "file.csv";
};

constexpr char kOverlong[] = "(overlong)";

// Every line of `path` as `LineReader` reads it with the bound `most`, an overlong line as
// kOverlong, each after its line number.
std::vector<std::string> lines_of(const fs::path& path, std::size_t most) {
  LineReader in(path, most);
  std::vector<std::string> out;
  std::string line;
  for (LineReader::Read r; (r = in.next(line)) != LineReader::Read::kEnd;) {
    // A failure becomes the whole result, so the comparison in the test prints the fault instead
    // of a list that merely looks short.
    if (r == LineReader::Read::kFailed) return {"failed: " + in.fault()};
    out.push_back(std::to_string(in.line()) + ":" +
                  (r == LineReader::Read::kOverlong ? kOverlong : line));
  }
  return out;
}

TEST_F(LineReaderTest, ReadsEachLineWithinTheBound) {
  const std::string wide(200 * 1024, 'w');  // more than one read of the file
  struct Case {
    std::string bytes;
    std::size_t most;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 8, {}},
      {"\n", 8, {"1:"}},
      {"a\nb", 8, {"1:a", "2:b"}},
      {"a\r\nb\r\n\r\n", 8, {"1:a", "2:b", "3:"}},
      {"lone\rcr\n", 8, {"1:lone\rcr"}},
      {std::string("nul\0byte\n", 9), 8, {std::string("1:nul\0byte", 10)}},
      {"abcd\nabcde\nab\n", 4, {"1:abcd", "2:(overlong)", "3:ab"}},
      {"abcd\r\nabcde\r\n", 4, {"1:abcd", "2:(overlong)"}},
      {"ab\nabcdefghij", 4, {"1:ab", "2:(overlong)"}},
      {wide + "\nok\n" + wide, kMostLineBytes, {"1:(overlong)", "2:ok", "3:(overlong)"}},
      {wide.substr(0, kMostLineBytes) + "\n",
       kMostLineBytes,
       {"1:" + wide.substr(0, kMostLineBytes)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lines_of(put(c.bytes), c.most), c.lines) << c.bytes.substr(0, 40);
  }
}

TEST_F(LineReaderTest, DamageIsReportedAtItsFileAndLine) {
  LineReader in(put("first\nsecond\n"));
  std::string line;
  ASSERT_EQ(in.next(line), LineReader::Read::kLine);
  ASSERT_EQ(in.next(line), LineReader::Read::kLine);
  EXPECT_EQ(in.at_line("not a race"), file_.string() + ":2: not a race");
}

TEST_F(LineReaderTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  // Nothing ever writes to this FIFO, so an open that waited for a writer would hang the test
  // here.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "directory");
  fs::create_symlink("/dev/zero", dir_ / "link");
  struct Case {
    fs::path path;
    std::string fault;
    bool missing;
  };
  const Case cases[] = {
      {dir_ / "fifo", "is not a regular file", false},
      {dir_ / "directory", "is a directory", false},
      {"/dev/zero", "is not a regular file", false},
      {dir_ / "link", "is not a regular file", false},
      {dir_ / "none", "No such file or directory", true},
  };
  for (const Case& c : cases) {
    LineReader in(c.path);
    EXPECT_FALSE(in.opened()) << c.path;
    EXPECT_EQ(in.fault(), c.fault) << c.path;
    EXPECT_EQ(in.missing(), c.missing) << c.path;
    std::string line;
    EXPECT_EQ(in.next(line), LineReader::Read::kFailed) << c.path;
  }
}

TEST_F(LineReaderTest, AFileThatMayNotBeReadIsNoMissingOne) {
  put("secret\n");
  // The owner keeps write permission only, so opening for reading fails although the file exists.
  // Root would pass over these bits, hence the unprivileged run.
  fs::permissions(file_, fs::perms::owner_write);
  testkit::hand_to_check_user(dir_);
  std::string why_not;
  const auto report = testkit::run_unprivileged(
      [&] {
        LineReader in(file_);
        return in.fault() + (in.missing() ? ", missing" : "");
      },
      why_not);
  if (!report) GTEST_SKIP() << why_not;
  EXPECT_EQ(*report, "Permission denied");
}

// A line without an end as long as a file can be costs the bound, not its length.
TEST_F(LineReaderTest, MemoryDoesNotGrowWithTheFile) {
  constexpr off_t kSize = 128L * 1024 * 1024;  // sparse: no disk is used
  put("");
  // Extending the empty file fills it with zero bytes, so it holds no line end and is one line of
  // 128 MiB.
  ASSERT_EQ(::truncate(file_.c_str(), kSize), 0);
  testkit::hand_to_check_user(dir_);
  std::string why_not;
  const auto report = testkit::run_unprivileged(
      [&] {
        // On Linux `ru_maxrss` is the peak in KiB and never falls, so the difference of two calls
        // is how far the reading raised it. The division drops fractions: growth just under 8 MiB
        // counts as 7 and passes.
        const auto peak_kib = [] {
          rusage usage{};
          ::getrusage(RUSAGE_SELF, &usage);
          return usage.ru_maxrss;
        };
        const long before = peak_kib();
        const std::vector<std::string> lines = lines_of(file_, kMostLineBytes);
        const long grown_mib = (peak_kib() - before) / 1024;
        return (lines == std::vector<std::string>{"1:(overlong)"} ? std::string("overlong")
                                                                  : std::string("not overlong")) +
               (grown_mib < 8 ? "" : ", grew by " + std::to_string(grown_mib) + " MiB");
      },
      why_not);
  if (!report) GTEST_SKIP() << why_not;
  EXPECT_EQ(*report, "overlong");
}

// Reading from near the end begins at the first line that begins within the bytes asked for:
// a line cut by them is passed over whole.
TEST_F(LineReaderTest, ReadsTheLinesThatBeginNearTheEnd) {
  struct Case {
    std::size_t bytes;
    bool passed;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {100, false, {"1:one", "2:two", "3:three"}},
      {14, false, {"1:one", "2:two", "3:three"}},
      {13, true, {"1:two", "2:three"}},  // "ne\ntwo\nthree\n": "one" is cut
      {10, true, {"1:two", "2:three"}},  // "two\nthree\n" exactly
      {9, true, {"1:three"}},
      {5, true, {}},
  };
  for (const Case& c : cases) {
    put("one\ntwo\nthree\n");
    LineReader in(file_);
    EXPECT_EQ(in.start_near_end(c.bytes), c.passed) << c.bytes;
    std::vector<std::string> out;
    std::string line;
    for (LineReader::Read r; (r = in.next(line)) == LineReader::Read::kLine;)
      out.push_back(std::to_string(in.line()) + ":" + line);
    EXPECT_EQ(out, c.lines) << c.bytes;
  }
}

}  // namespace
}  // namespace kw::runtime
