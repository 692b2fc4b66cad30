#pragma once
// The index of the tutorial, "PWORDSTJ.DAT": which records of the text file hold the
// explanation of each page, and how many of their lines to show.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

/// One entry of the index: ten fields, key, line count and eight record numbers.
struct IndexEntry {
  std::string index_key;               ///< the page: the last two characters of its number text
  i16 index_line_count = 0;            ///< lines to show; a count never reached shows them all
  std::array<i16, 8> index_records{};  ///< records of the text file; the first 0 ends the list
  bool operator==(const IndexEntry&) const = default;
};

/// The most entries the index may hold.
inline constexpr int kMaxIndexEntries = 500;

/// Reads the whole index open for sequential input under `file_number`. An index that ends
/// inside an entry is error 62, one with more than 500 entries error 80, both naming the file
/// and the line.
std::vector<IndexEntry> read_tutorial_index(runtime::FileTable& files, int file_number);

/// The index key of a page: the last two characters of its decimal text (" 7", "12").
std::string page_key(int page_number);

/// The first entry whose key equals `key`, else entry 1; nullptr when the index is empty.
const IndexEntry* find_index_entry(const std::vector<IndexEntry>& index, std::string_view key);

}  // namespace kw::formats
