#pragma once
// The two random-access files of the tutorial: the text file "TTEXT.DAT", whose 256-character
// records hold five explanation lines of 48 characters, and the item file "LTTEXT.DAT", whose
// 30-character records place short texts on the screen. A short last record of either file is
// read as every short record is, padded with blanks.

#include <string>
#include <vector>

#include "formats/tutorial_index.h"
#include "runtime/file_table.h"

namespace kw::formats {

inline constexpr int kTextRecordLength = 256;  ///< a record of the text file
inline constexpr int kTextLineLength = 48;     ///< one explanation line, trailing blanks kept
inline constexpr int kLinesPerRecord = 5;      ///< lines in a text record (the last 16 unused)
inline constexpr int kItemRecordLength = 30;   ///< a record of the item file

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

/// The items of a page: the records of the item file open under `file_number` from
/// `first_record` up to the first one whose row field is "88", which ends the run and is not
/// an item. A run that reaches the end of the file without an "88" record ends there.
std::vector<PageItem> page_items(runtime::FileTable& files, int file_number, long first_record);

}  // namespace kw::formats
