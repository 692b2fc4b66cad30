#pragma once
// The two random-access files of the tutorial: the text file "TTEXT.DAT", whose 256-character
// records hold five explanation lines of 48 characters, and the item file "LTTEXT.DAT", whose
// 30-character records place short texts on the screen. A short last record of either file is
// read as every short record is, padded with blanks.

#include <array>
#include <string>
#include <vector>

#include "formats/tutorial_index.h"
#include "runtime/file_table.h"

namespace kw::formats {

inline constexpr char kTutorialTextName[] = "TTEXT.DAT";
inline constexpr char kTutorialItemName[] = "LTTEXT.DAT";
inline constexpr int kTextRecordLength = 256;  ///< a record of the text file
inline constexpr int kTextLineLength = 48;     ///< one explanation line, trailing blanks kept
/// A record of the item file: row 2, column 2, flag 1, length 2 and text 23 characters.
inline constexpr int kItemRecordLength = 30;
inline constexpr int kItemTextLength = 23;

/// The first record in the item file of the items of tutorial page p (index p - 1; 0: the page
/// has none); the item run of a page ends at its "88" record.
inline constexpr std::array<i16, 25> kPageItemStart = {0,   0,   1,   20,  40,  50,  67,  75,  96,
                                                       107, 121, 140, 159, 177, 196, 216, 236, 259,
                                                       281, 310, 0,   333, 356, 0,   0};

/// The explanation lines of `entry` in the order shown, read from the text file open under
/// `file_number`: the five lines of each listed record until the first record number 0, cut
/// off once `index_line_count` lines are taken. A record number outside the file is error 63,
/// naming the text file.
std::vector<std::string> page_text_lines(runtime::FileTable& files, int file_number,
                                         const IndexEntry& entry);

/// One placed text of a tutorial page.
struct PageItem {
  i16 row = 0;             ///< the decimal value of the row field
  i16 col = 0;             ///< the decimal value of the column field
  bool highlight = false;  ///< flag field not "0": drawn in the page highlight colour
  std::string text;        ///< the first `length` characters of the 23-character text field
  bool operator==(const PageItem&) const = default;
};

/// One record of the item file as it stands: its number and its fields as written.
struct ItemRecord {
  long record = 0;
  std::string row, col, flag, length, text;

  /// The item the record places, as the programs read it.
  PageItem item() const;
};

/// The run of items of a page: the records from a first one up to the first whose row field is
/// "88", which ends the run and is not an item.
struct ItemRun {
  std::vector<ItemRecord> items;
  long end_record = 0;  ///< the "88" record; 0 when the file ends first
};

/// The run of the item file open under `file_number` from `first_record`. A run that reaches
/// the end of the file without an "88" record ends there.
ItemRun read_item_run(runtime::FileTable& files, int file_number, long first_record);

/// What breaks the rules of item `record` of tutorial page `page`: a field that is no number, a
/// text outside the left box (rows 5 to 20, columns 3 to 25) or a control character in it, and,
/// as a warning, a text touching the box's border.
FormatFaults item_faults(const ItemRecord& record, int page);

/// What breaks the rules of the item file open under `file_number`: those of each page's items
/// (`item_faults`), and a run without its "88" before the next page's first record.
FormatFaults item_file_faults(runtime::FileTable& files, int file_number);

/// What breaks the rules of the records of the text file open under `file_number`: a control
/// character and, as a warning, a line of 48 characters, which touches the box's border.
FormatFaults text_file_faults(runtime::FileTable& files, int file_number);
/// The records an index entry may name in the text file open under `file_number`: the whole
/// ones and a short last one.
long text_records(runtime::FileTable& files, int file_number);

/// The item record that places `text` at `row`, `col` (each in two digits), highlighted when
/// `highlight`: its length in two digits, the text padded to 23 characters.
std::string item_record(int row, int col, bool highlight, std::string_view text);
/// The record that ends a page's run of items.
std::string item_run_end_record();
/// A record between one page's run and the next page's first record, which is never read.
std::string unused_item_record();
/// The text record of up to five explanation lines, each padded to 48 characters.
std::string text_record(const std::vector<std::string>& lines);

/// The items of a page: the records of the item file open under `file_number` from
/// `first_record` up to the first one whose row field is "88", which ends the run and is not
/// an item. A run that reaches the end of the file without an "88" record ends there.
std::vector<PageItem> page_items(runtime::FileTable& files, int file_number, long first_record);

}  // namespace kw::formats
