#include "formats/tutorial_records.h"

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::formats {

std::vector<std::string> page_text_lines(runtime::FileTable& files, int file_number,
                                         const IndexEntry& entry) {
  std::vector<std::string> lines;
  for (i16 record : entry.index_records) {
    if (record == 0) break;
    const long records = files.records_begun(file_number);
    if (record < 1 || record > records) {
      throw runtime::RuntimeError{runtime::kBadRecordNumber, files.name(file_number), 0,
                                  "record " + std::to_string(record) + " of page key \"" +
                                      entry.index_key + "\" lies outside the file (" +
                                      std::to_string(records) + " records)"};
    }
    const std::string buffer = files.get(file_number, record);
    for (int k = 0; k < kLinesPerRecord; ++k) {
      lines.push_back(runtime::mid(buffer, 1 + k * kTextLineLength, kTextLineLength));
      if (static_cast<int>(lines.size()) == entry.index_line_count) return lines;
    }
  }
  return lines;
}

std::vector<PageItem> page_items(runtime::FileTable& files, int file_number, long first_record) {
  std::vector<PageItem> items;
  const long records = files.records_begun(file_number);
  for (long r = first_record; r >= 1 && r <= records; ++r) {
    const std::string buffer = files.get(file_number, r);
    if (runtime::mid(buffer, 1, 2) == "88") break;
    auto value = [&](int start) {
      return runtime::to_int16(runtime::val(runtime::mid(buffer, start, 2)));
    };
    // The format has no negative lengths; one shows nothing, like a length of 0.
    const long length = std::max<long>(0, value(6));
    items.push_back({value(1), value(3), runtime::mid(buffer, 5, 1) != "0",
                     runtime::left(runtime::mid(buffer, 8, 23), length)});
  }
  return items;
}

}  // namespace kw::formats
