#include "hub/progress_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/testkit/course_dir.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

const std::filesystem::path kFixture = testkit::source_dir() / "tests/fixtures/journal/journal.csv";

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What `export_journal` writes of the journal at `path`, and what it read.
std::pair<std::string, journal::ReadResult> exported(const std::filesystem::path& path,
                                                     std::string_view since = {}) {
  std::FILE* out = std::tmpfile();
  const journal::ReadResult read = export_journal(path, since, out);
  std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  return {text, read};
}

// The export's lines without their last column, the standard words a minute.
std::string without_wpm5(const std::string& text) {
  std::string lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines += text.substr(at, text.rfind(',', end) - at) + "\n";
    at = end + 1;
  }
  return lines;
}

TEST(ProgressExport, WritesTheHeaderAndTheValidRacesFromADate) {
  const std::string journal = read_file(kFixture);
  // The fixture's last four races, from 2026-12-20 on, stand after its last damaged line; the
  // words of five characters a minute are their characters a minute over five.
  const auto [since, read_since] = exported(kFixture, "2026-12-20");
  EXPECT_EQ(since,
            std::string(kExportHeader) +
                "\n"
                "2026-12-20T18:10:00+01:00,home row,2,30,caught,3,120,3,70.0,102.9,17.1,97.6,315,"
                "315,\"e, \",20.6\n"
                "2026-12-21T18:11:00+01:00,home row,3,40,stopped,1,200,1,63.5,189.0,31.5,99.5,585,"
                "585,a,37.8\n"
                "2026-12-22T18:12:00+01:00,home row,1,20,finished,6,240,0,60.0,240.0,40.0,100.0,"
                "720,720,,48.0\n"
                "2026-12-23T18:13:00+01:00,home row,2,30,caught,3,288,2,58.5,295.4,49.2,99.3,834,"
                "834,t\u21b5,59.1\n");
  EXPECT_EQ(read_since.damaged, 2);
  // Every race but the two damaged lines, in the journal's own form before the added column.
  std::string valid = journal;
  for (const std::string_view damaged :
       {"2026-12-14T18:30:00+01:00,everyday,2,40,finis\n", "not a race at all\n"}) {
    valid.erase(valid.find(damaged), damaged.size());
  }
  EXPECT_EQ(without_wpm5(exported(kFixture).first),
            std::string(journal::kHeader) + valid.substr(valid.find('\n')));
}

class ProgressExportFiles : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  const std::filesystem::path dir_ = testkit::scratch_path("export");
};

// What stands under the journal's name that is no file to read: one line says so, nothing is
// waited for, and no more than the header is written.
TEST_F(ProgressExportFiles, WhatIsNoRegularFileIsALineOfError) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "directory");
  std::filesystem::create_symlink("/dev/zero", dir_ / "link");
  struct Case {
    std::filesystem::path path;
    std::string cause;
  };
  const Case cases[] = {
      {dir_ / "fifo", "is not a regular file"},
      {dir_ / "directory", "is a directory"},
      {"/dev/zero", "is not a regular file"},
      {dir_ / "link", "is not a regular file"},
  };
  for (const Case& c : cases) {
    const auto [text, read] = exported(c.path);
    EXPECT_EQ(read.error, "cannot read " + c.path.string() + ": " + c.cause);
    EXPECT_EQ(text, std::string(kExportHeader) + "\n") << c.path;
  }
}

// A NUL byte in a field, or a line that never ends: the line is damaged, skipped and counted,
// and the races after it are all there.
TEST_F(ProgressExportFiles, ADamagedLineIsSkippedAndTheRestKept) {
  const std::string journal = read_file(kFixture);
  const std::size_t second = journal.find('\n', journal.find('\n') + 1) + 1;
  const std::string nul_line = "2026-12-10T18:00:00+01:00,every" + std::string(1, '\0') +
                               "day,1,20,finished,6,120,3,60.0,120.0,20.0,97.6,315,315,\n";
  std::ofstream(dir_ / "journal.csv", std::ios::binary) << journal.substr(0, second) + nul_line +
                                                               std::string(100'000, 'x') + "\n" +
                                                               journal.substr(second);
  const auto [text, read] = exported(dir_ / "journal.csv");
  EXPECT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.damaged, 4);
  EXPECT_EQ(text, exported(kFixture).first);
}

// A course's name or a missed character that a spreadsheet would run as a formula.
TEST_F(ProgressExportFiles, TextsThatLookLikeFormulasStayGuarded) {
  const std::string race =
      "2026-12-10T18:00:00+01:00,'=cmd|'/c calc'!A1,1,20,finished,6,120,3,60.0,120.0,20.0,"
      "97.6,315,315,'-+\n";
  std::ofstream(dir_ / "journal.csv", std::ios::binary) << race;
  EXPECT_EQ(without_wpm5(exported(dir_ / "journal.csv").first),
            std::string(journal::kHeader) + "\n" + race);
}

}  // namespace
}  // namespace kw::hub
