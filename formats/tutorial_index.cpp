#include "formats/tutorial_index.h"

#include <algorithm>
#include <set>

#include "formats/whole_number.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::formats {
namespace {

constexpr int kFieldsPerEntry = 10;

}  // namespace

IndexEntry IndexEntryFields::entry() const {
  IndexEntry e{key.text, line_count.value, {}};
  for (std::size_t j = 0; j < records.size(); ++j) e.index_records[j] = records[j].value;
  return e;
}

std::vector<IndexEntryFields> read_index_fields(runtime::FileTable& files, int file_number) {
  FieldCursor in(files, file_number);
  std::vector<IndexEntryFields> index;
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
    IndexEntryFields entry;
    entry.key = in.text("the page key");
    next_field(2);
    entry.line_count = in.number("the line count");
    for (int j = 0; j < 8; ++j) {
      next_field(3 + j);
      entry.records[j] = in.number("record number " + std::to_string(j + 1));
    }
    index.push_back(std::move(entry));
  }
  return index;
}

std::string index_entry_line(const IndexEntryFields& e) {
  std::vector<std::string> fields = {quoted_field(e.key.text), e.line_count.text};
  for (const NumberField& record : e.records) fields.push_back(record.text);
  return field_line(fields);
}

std::vector<IndexEntry> read_tutorial_index(runtime::FileTable& files, int file_number) {
  std::vector<IndexEntry> index;
  for (const IndexEntryFields& entry : read_index_fields(files, file_number)) {
    index.push_back(entry.entry());
  }
  return index;
}

FormatFaults tutorial_index_faults(const std::vector<IndexEntryFields>& index,
                                   std::optional<long> text_records, int end_line) {
  FormatFaults faults;
  std::set<std::string> seen;
  for (const IndexEntryFields& e : index) {
    const int at = e.key.line;
    auto count = checked_number(e.line_count, "the line count", 0, kMaxExplanationLines, faults);
    std::vector<long> records;
    for (std::size_t j = 0; j < e.records.size(); ++j) {
      auto r = checked_number(e.records[j], "record number " + std::to_string(j + 1), 0,
                              text_records.value_or(32767), faults);
      if (r) records.push_back(*r);
    }
    if (records.size() != e.records.size()) continue;
    const std::optional<long> page = whole_number(e.key.text);
    if (!page || *page < 1 || *page > kTutorialPages || e.key.text != page_key(int(*page))) {
      faults.push_back({at, "key \"" + e.key.text + "\" names no page (\" 1\" to \"24\")"});
    } else if (!seen.insert(e.key.text).second) {
      faults.push_back({at, "a second entry for page " + std::to_string(*page) + " is never used"});
    }
    const auto zero = std::ranges::find(records, 0);
    const long listed = zero - records.begin();
    if (std::any_of(zero, records.end(), [](long r) { return r != 0; })) {
      faults.push_back({at, "record numbers after a 0 are never read"});
    }
    if (listed == 0) faults.push_back({at, "entry lists no record"});
    const long held = listed * kLinesPerRecord;
    const long shown = count && *count ? std::min(*count, held) : held;
    if (count && *count > held) {
      faults.push_back({at, "line count " + std::to_string(*count) + " but the records hold " +
                                std::to_string(held) + " lines"});
    } else if (shown > kMaxExplanationLines) {
      faults.push_back({at, "shows " + std::to_string(shown) + " lines, at most 15"});
    }
  }
  for (int p = 1; p <= kTutorialPages; ++p) {
    if (!seen.contains(page_key(p))) {
      faults.push_back({end_line, "page " + std::to_string(p) + " has no index entry"});
    }
  }
  return faults;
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
