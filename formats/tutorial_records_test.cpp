/*
 * Writes small text and item files into a course directory and checks what page_text_lines and
 * page_items make of them. SetUp gives every test a text file of four full records, which a test
 * may overwrite. lines_of and items_from open the files afresh in a table of their own on each
 * call, so a file must be written before the helper that reads it runs.
 */
#include "formats/tutorial_records.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "tests/testkit/course_dir.h"

namespace kw::formats {
namespace {

// Text record n holds the lines "r<n> line <k>", each padded to 48 characters.
std::string text_record(int n) {
  std::string record;
  for (int k = 1; k <= kLinesPerRecord; ++k) {
    std::string line = "r" + std::to_string(n) + " line " + std::to_string(k);
    record += line + std::string(kTextLineLength - line.size(), ' ');
  }
  // Five lines fill 240 of the 256 characters. The 16 left are '#', not blanks, so a reader that
  // ran on into them would show it.
  return record + std::string(kTextRecordLength - record.size(), '#');
}

// The expected form of line k of a record, trailing blanks included, because page_text_lines keeps
// them.
std::string line(int record, int k) {
  std::string text = "r" + std::to_string(record) + " line " + std::to_string(k);
  return text + std::string(kTextLineLength - text.size(), ' ');
}

// An item record: row, column, flag, length and text fields, padded to 30 characters.
std::string item(const std::string& row, const std::string& col, char flag,
                 const std::string& length, const std::string& text) {
  std::string record = row + col + flag + length + text;
  // The five fields may hold at most 30 characters together: beyond that the unsigned subtraction
  // wraps and the string constructor throws.
  return record + std::string(kItemRecordLength - record.size(), ' ');
}

class TutorialRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string text;
    for (int n = 1; n <= 4; ++n) text += text_record(n);
    dir_.write("TTEXT.DAT", text);
  }

  std::vector<std::string> lines_of(const IndexEntry& entry) {
    runtime::FileTable files(dir_.path());
    files.open_random(2, "TTEXT.DAT", kTextRecordLength);
    return page_text_lines(files, 2, entry);
  }

  std::vector<PageItem> items_from(const std::string& records, long first) {
    dir_.write("LTTEXT.DAT", records);
    runtime::FileTable files(dir_.path());
    files.open_random(3, "LTTEXT.DAT", kItemRecordLength);
    return page_items(files, 3, first);
  }

  testkit::CourseDir dir_{"tutorial_records"};
};

TEST_F(TutorialRecordsTest, LineCountCutsTheListedRecords) {
  using Lines = std::vector<std::string>;
  // Seven lines: all five of the first record, two of the second.
  EXPECT_EQ(lines_of({" 7", 7, {3, 1, 0}}), (Lines{line(3, 1), line(3, 2), line(3, 3), line(3, 4),
                                                   line(3, 5), line(1, 1), line(1, 2)}));
  // A second record number 0 ends the list, whatever the count.
  EXPECT_EQ(lines_of({" 7", 9, {2, 0, 4}}).size(), 5u);
  // A count of 0 is never reached: every line of every listed record.
  const Lines all = lines_of({" 7", 0, {4, 3, 2, 1, 4, 3, 2, 1}});
  // Eight listed records of five lines give 40, and the last one listed is record 1.
  ASSERT_EQ(all.size(), 40u);
  EXPECT_EQ(all.back(), line(1, 5));
  EXPECT_TRUE(lines_of({" 7", 5, {0, 1}}).empty());
}

TEST_F(TutorialRecordsTest, RecordOutsideTheTextFileIsAnError) {
  // 5 is one past the four records and -1 lies below the first. 0 would end the list without an
  // error. The count of 0 in the entry makes the reader go on past record 1 to the number under
  // test.
  for (const i16 record : std::initializer_list<i16>{5, -1}) {
    try {
      lines_of({"12", 0, {1, record}});
      ADD_FAILURE() << "no error for record " << record;
    } catch (const runtime::RuntimeError& error) {
      EXPECT_EQ(error.number, runtime::kBadRecordNumber);
      EXPECT_EQ(error.file, "TTEXT.DAT");
      EXPECT_EQ(error.message, "record " + std::to_string(record) +
                                   " of page key \"12\" lies outside the file (4 records)");
    }
  }
}

// A file cut inside its last record reads it as every short record is read: padded with blanks.
TEST_F(TutorialRecordsTest, AShortLastRecordReadsPaddedWithBlanks) {
  std::string text;
  for (int n = 1; n <= 3; ++n) text += text_record(n);
  // The fourth record holds 48 + 9 = 57 of its 256 characters, so its second line is completed
  // with blanks and its third is all blanks.
  const std::string last = line(4, 1) + "r4 line 2";
  dir_.write("TTEXT.DAT", text + last);
  EXPECT_EQ(lines_of({" 7", 3, {4}}),
            (std::vector<std::string>{line(4, 1), line(4, 2), std::string(kTextLineLength, ' ')}));

  const std::string items = item("05", "03", '0', "02", "ab") + "06030";  // length and text cut
  EXPECT_EQ(items_from(items, 1), (std::vector<PageItem>{{5, 3, false, "ab"}, {6, 3, false, ""}}));
  // A last record cut to its row field alone still ends the run.
  EXPECT_TRUE(items_from(item("05", "03", '0', "02", "ab") + "88", 2).empty());
}

TEST_F(TutorialRecordsTest, ItemsRunToTheEndRecord) {
  // Record 2 has length 00, so its text stays hidden. In record 3 the flag 'x' highlights, as
  // anything but '0' does, and length 99 yields just the 23 characters of the field.
  const std::string records = item("05", "03", '0', "05", "Hello world") +  // 1
                              item("06", "10", '1', "00", "hidden") +       // 2
                              item("07", "03", 'x', "99", "abcdefghijklmnopqrstuvw") +
                              item("88", "00", '0', "00", "") +  // 4 ends the page
                              item("09", "03", '0', "03", "Next page") +
                              item("88", "", '0', "", "");
  const std::vector<PageItem> page1{
      {5, 3, false, "Hello"}, {6, 10, true, ""}, {7, 3, true, "abcdefghijklmnopqrstuvw"}};
  EXPECT_EQ(items_from(records, 1), page1);
  EXPECT_EQ(items_from(records, 5), (std::vector<PageItem>{{9, 3, false, "Nex"}}));
  // A run that starts on its end record has no items.
  EXPECT_TRUE(items_from(records, 4).empty());
}

TEST_F(TutorialRecordsTest, ItemRunWithoutEndRecordStopsAtTheEndOfTheFile) {
  const std::string records = item("05", "03", '0', "02", "ab") + item("06", "03", '0', "02", "cd");
  EXPECT_EQ(items_from(records, 1),
            (std::vector<PageItem>{{5, 3, false, "ab"}, {6, 3, false, "cd"}}));
  // Record 3 is past the two stored, and 0 is the start given for a page without items; both give
  // an empty run, not an error.
  EXPECT_TRUE(items_from(records, 3).empty());
  EXPECT_TRUE(items_from(records, 0).empty());
}

TEST_F(TutorialRecordsTest, NegativeItemLengthShowsNothing) {
  // A negative length counts as 0: the item keeps its place with an empty text.
  EXPECT_EQ(items_from(item("05", "03", '0', "-4", "abc"), 1),
            (std::vector<PageItem>{{5, 3, false, ""}}));
}

}  // namespace
}  // namespace kw::formats
