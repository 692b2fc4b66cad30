#pragma once
// The index of the tutorial, "PWORDSTJ.DAT": which records of the text file hold the
// explanation of each page, and how many of their lines to show.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/course_fields.h"
#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

inline constexpr char kTutorialIndexName[] = "PWORDSTJ.DAT";
/// The pages of the tutorial, " 1" to "24" in the index.
inline constexpr int kTutorialPages = 24;
/// The explanation lines of one record of the text file, which each record number of an entry
/// lists.
inline constexpr int kLinesPerRecord = 5;
/// The most explanation lines a page shows: rows 6 to 20 of the right box.
inline constexpr int kMaxExplanationLines = 15;

/// One entry of the index: ten fields, key, line count and eight record numbers.
struct IndexEntry {
  std::string index_key;               ///< the page: the last two characters of its number text
  i16 index_line_count = 0;            ///< lines to show; a count never reached shows them all
  std::array<i16, 8> index_records{};  ///< records of the text file; the first 0 ends the list
  bool operator==(const IndexEntry&) const = default;
};

/// One entry as read, each field with its line.
struct IndexEntryFields {
  runtime::Field key;
  NumberField line_count;
  std::array<NumberField, 8> records{};

  IndexEntry entry() const;
};

/// The line of the entry `e`, its key quoted.
std::string index_entry_line(const IndexEntryFields& e);

/// The most entries the index may hold.
inline constexpr int kMaxIndexEntries = 500;

/// Reads the whole index open for sequential input under `file_number`. An index that ends
/// inside an entry is error 62, one with more than 500 entries error 80, both naming the file
/// and the line.
std::vector<IndexEntryFields> read_index_fields(runtime::FileTable& files, int file_number);
/// As `read_index_fields`, the values alone.
std::vector<IndexEntry> read_tutorial_index(runtime::FileTable& files, int file_number);

/// What breaks the rules of the index against a text file of `text_records` records (nothing:
/// it could not be read): a key that names no page or a page given twice, a line count past what
/// the box shows or the records hold, a record outside the text file, none or numbers after a
/// 0, and a page without an entry (at `end_line`, where the index ends).
FormatFaults tutorial_index_faults(const std::vector<IndexEntryFields>& index,
                                   std::optional<long> text_records, int end_line);

/// The index key of a page: the last two characters of its decimal text (" 7", "12").
std::string page_key(int page_number);

/// The first entry whose key equals `key`, else entry 1; nullptr when the index is empty.
const IndexEntry* find_index_entry(const std::vector<IndexEntry>& index, std::string_view key);

}  // namespace kw::formats
