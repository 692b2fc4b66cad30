#include "formats/tutorial_index.h"

#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::formats {
namespace {

constexpr int kFieldsPerEntry = 10;

}  // namespace

std::vector<IndexEntry> read_tutorial_index(runtime::FileTable& files, int file_number) {
  std::vector<IndexEntry> index;
  while (!files.at_end(file_number)) {
    // Errors name the line the entry begins on.
    const int line = files.line_number(file_number);
    auto error = [&](int number, std::string message) {
      return runtime::RuntimeError{number, files.name(file_number), line, std::move(message)};
    };
    if (static_cast<int>(index.size()) == kMaxIndexEntries) {
      throw error(runtime::kBadData,
                  "more than " + std::to_string(kMaxIndexEntries) + " index entries");
    }
    const int entry_number = static_cast<int>(index.size()) + 1;
    // Field 1 is read before the loop test, so the end can only come before fields 2 to 10.
    auto next_field = [&](int field) {
      if (files.at_end(file_number)) {
        throw error(runtime::kInputPastEnd, "the index ends inside entry " +
                                                std::to_string(entry_number) + " (field " +
                                                std::to_string(field) + " of " +
                                                std::to_string(kFieldsPerEntry) + " missing)");
      }
    };
    IndexEntry entry;
    entry.index_key = files.read_text(file_number);
    next_field(2);
    entry.index_line_count = files.read_int(file_number);
    for (int j = 0; j < 8; ++j) {
      next_field(3 + j);
      entry.index_records[j] = files.read_int(file_number);
    }
    index.push_back(std::move(entry));
  }
  return index;
}

std::string page_key(int page_number) {
  return runtime::right(runtime::str(page_number), 2);
}

const IndexEntry* find_index_entry(const std::vector<IndexEntry>& index, std::string_view key) {
  for (const IndexEntry& entry : index) {
    if (entry.index_key == key) return &entry;
  }
  return index.empty() ? nullptr : &index.front();
}

}  // namespace kw::formats
