/*
 * Runs `append_to_file` against real files in a scratch directory and compares both the returned
 * cause and the bytes left on disk. The cases cover creating a file, appending to one, and
 * refusals by file type or by permission. The fixture makes the directory before each test and
 * removes it afterwards, so no test sees another's files.
 */
#include "runtime/append_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    // Gives the owner full rights on the directory again, as removing its entries needs write and
    // search permission; an error here is ignored through `ec`.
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
  // A new file gets mode 0644 less the umask, so the mask is fixed at 022 for the permission check
  // below, then put back.
  const mode_t mask = ::umask(022);
  EXPECT_EQ(append_to_file(deep, kOne, kHead), "");
  ::umask(mask);
  EXPECT_EQ(append_to_file(deep, kTwo, kHead), "");
  EXPECT_EQ(read(deep), std::string(kHead) + kOne + kTwo);
  // The new file is first written under a temporary name beside the target and linked into place;
  // a count of 1 shows that name was unlinked.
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
  // The last byte is "c", not LF, so the append writes a line end and the record together in one
  // write.
  put(file_, std::string(kOne) + "2,sec");
  EXPECT_EQ(append_to_file(file_, kTwo, kHead), "");
  EXPECT_EQ(read(file_), std::string(kOne) + "2,sec\n" + kTwo);
}

// A FIFO that another process reads would take the record; a link, even one that leads nowhere,
// would have it written in another place.
TEST_F(AppendFileTest, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // Non-blocking, because opening a FIFO for reading would otherwise wait for a writer.
  const int reader = ::open((dir_ / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fs::create_directory(dir_ / "directory");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  // The FIFO can be opened and is refused by the `fstat` check after that; the directory and the
  // link already fail in `open`, and `lstat` then names the cause.
  EXPECT_EQ(append_to_file(dir_ / "fifo", kTwo, kHead), "is not a regular file");
  EXPECT_EQ(append_to_file(dir_ / "directory", kTwo, kHead), "is a directory");
  EXPECT_EQ(append_to_file(dir_ / "dangling", kTwo, kHead), "is a symbolic link");
  char byte = 0;
  // With nothing written, `read` gives 0 or -1; a result of 1 would mean that a byte got through.
  EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing went into the FIFO
  ::close(reader);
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
        // Each call fails at another step: opening the read-only file, creating the temporary file
        // in "locked", and making the directory "sub" there.
        return append_to_file(file_, kTwo) + "; " +
               append_to_file(dir_ / "locked" / "new.csv", kTwo, kHead) + "; " +
               append_to_file(dir_ / "locked" / "sub" / "new.csv", kTwo, kHead);
      },
      why_not);
  if (!report) GTEST_SKIP() << why_not;
  EXPECT_EQ(*report, "Permission denied; Permission denied; Permission denied");
  EXPECT_EQ(read(file_), kOne);
  // An iterator over an empty directory equals the end iterator, so this shows that neither a
  // temporary file nor "sub" was left.
  EXPECT_EQ(fs::directory_iterator(dir_ / "locked"), fs::directory_iterator());
}

}  // namespace
}  // namespace kw::runtime
