/*
 * Tests the index reader on files written to a course directory, and the page key and the lookup
 * on plain values. The fixture's two helpers split the work: one returns the entries, the other
 * the error that the same reading throws, so that a test can check its number, file, line and
 * message.
 */
#include "formats/tutorial_index.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "tests/testkit/course_dir.h"

namespace kw::formats {
namespace {

class TutorialIndexTest : public ::testing::Test {
 protected:
  // Each call writes the file anew and opens it in a table of its own, so one test can read
  // several texts in turn.
  std::vector<IndexEntry> read(const std::string& text) {
    dir_.write("PWORDSTJ.DAT", text);
    runtime::FileTable files(dir_.path());
    files.open_input(3, "PWORDSTJ.DAT");
    return read_tutorial_index(files, 3);
  }

  runtime::RuntimeError read_error(const std::string& text) {
    try {
      read(text);
    } catch (const runtime::RuntimeError& error) {
      return error;
    }
    // ADD_FAILURE does not leave the function, so an empty error is returned and the test goes on
    // to its own checks.
    ADD_FAILURE() << "no error for:\n" << text;
    return {};
  }

  testkit::CourseDir dir_{"tutorial_index"};
};

TEST_F(TutorialIndexTest, ReadsEntriesInFileOrder) {
  // A quoted key keeps its leading blank; an entry may run over several lines.
  const auto index = read(
      "\" 7\",7,3,4,0,0,0,0,0,0\r\n"
      "12,0,5,6,\r\n7,0,0,0,0,0\r\n");
  // The line end after the comma that follows 6 makes no empty field: 7 comes next, as the third
  // record number.
  const std::vector<IndexEntry> expected{
      {" 7", 7, {3, 4, 0, 0, 0, 0, 0, 0}},
      {"12", 0, {5, 6, 7, 0, 0, 0, 0, 0}},
  };
  EXPECT_EQ(index, expected);
}

TEST_F(TutorialIndexTest, EmptyFileGivesNoEntries) {
  EXPECT_TRUE(read("").empty());
}

TEST_F(TutorialIndexTest, IndexEndingInsideAnEntryNamesFileAndLine) {
  // The second entry has four fields, so the fifth is the first one missing.
  const auto error = read_error("\" 1\",5,1,0,0,0,0,0,0,0\r\n\" 2\",5,2,0\r\n");
  EXPECT_EQ(error.number, runtime::kInputPastEnd);
  EXPECT_EQ(error.file, "PWORDSTJ.DAT");
  EXPECT_EQ(error.line, 2);
  EXPECT_EQ(error.message, "the index ends inside entry 2 (field 5 of 10 missing)");
}

TEST_F(TutorialIndexTest, HoldsAtMost500Entries) {
  std::string text;
  for (int i = 1; i <= 500; ++i) text += "\" 1\",5,1,0,0,0,0,0,0,0\r\n";
  EXPECT_EQ(read(text).size(), 500u);

  const auto error = read_error(text + "\" 2\",5,1,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(error.number, runtime::kBadData);
  EXPECT_EQ(error.file, "PWORDSTJ.DAT");
  EXPECT_EQ(error.line, 501);
  EXPECT_EQ(error.message, "more than 500 index entries");
}

TEST(TutorialPageKey, IsTheLastTwoCharactersOfTheNumberText) {
  const std::pair<int, const char*> cases[] = {{1, " 1"}, {9, " 9"}, {10, "10"}, {24, "24"}};
  for (const auto& [page, key] : cases) EXPECT_EQ(page_key(page), key) << page;
}

TEST(TutorialIndexLookup, FirstEqualKeyElseEntryOne) {
  const std::vector<IndexEntry> index{
      {" 1", 1, {1}}, {" 5", 2, {2}}, {" 5", 3, {3}}, {"20", 4, {4}}};
  // Addresses are compared, which tells the two entries " 5" apart.
  EXPECT_EQ(find_index_entry(index, " 5"), &index[1]);  // the first of two equal keys
  EXPECT_EQ(find_index_entry(index, "20"), &index[3]);
  EXPECT_EQ(find_index_entry(index, " 9"), &index[0]);  // missing: entry 1
  EXPECT_EQ(find_index_entry(index, "5"), &index[0]);   // keys compare whole
  EXPECT_EQ(find_index_entry({}, " 1"), nullptr);
}

}  // namespace
}  // namespace kw::formats
