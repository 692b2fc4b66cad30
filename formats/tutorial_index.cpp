/*
 * Reads the tutorial's index, checks it and looks pages up in it. read_index_fields keeps each
 * field with its text and line, which the checks and the line writer need; read_tutorial_index
 * reduces the same result to plain values. Keys are compared as whole two-character texts
 * throughout, so page_key is the one place that sets their form. The reader throws on a broken
 * structure, while rules about the content are left to tutorial_index_faults.
 */
#include "formats/tutorial_index.h"

#include <algorithm>
#include <set>

#include "formats/whole_number.h"
#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::formats {
namespace {

constexpr int kFieldsPerEntry = 10;

std::string record_number_name(std::size_t j) {
  // TRANSLATORS: one of the eight record numbers of an entry of the tutorial's index.
  return platform::printed(_("record number %zu"), j + 1);
}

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
    // Reached only while data remains, so exactly 500 entries pass and the 501st is refused at its
    // own line.
    if (static_cast<int>(index.size()) == kMaxIndexEntries) {
      throw error(runtime::kBadData,
                  platform::printed(_("more than %d index entries"), kMaxIndexEntries));
    }
    const int entry_number = static_cast<int>(index.size()) + 1;
    // Field 1 is read before the loop test, so the end can only come before fields 2 to 10.
    auto next_field = [&](int field) {
      if (files.at_end(file_number)) {
        throw error(runtime::kInputPastEnd,
                    platform::printed(_("the index ends inside entry %d (field %d of %d missing)"),
                                      entry_number, field, kFieldsPerEntry));
      }
    };
    IndexEntryFields entry;
    entry.key = in.text(_("the page key"));
    next_field(2);
    entry.line_count = in.number(_("the line count"));
    for (int j = 0; j < 8; ++j) {
      // Checked before each read, so that an early end is reported with the entry and the field.
      // At j = 2 the field is 3 + 2 = 5.
      next_field(3 + j);
      entry.records[j] = in.number(record_number_name(static_cast<std::size_t>(j)));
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
    auto count = checked_number(e.line_count, _("the line count"), 0, kMaxExplanationLines, faults);
    std::vector<long> records;
    for (std::size_t j = 0; j < e.records.size(); ++j) {
      auto r = checked_number(e.records[j], record_number_name(j), 0, text_records.value_or(32767),
                              faults);
      if (r) records.push_back(*r);
    }
    // The checks below depend on the position of each number, and a list with one left out would
    // give a wrong place for the first 0.
    if (records.size() != e.records.size()) continue;
    const std::optional<long> page = whole_number(e.key.text);
    // The text must also equal the key made from its number: "7" has the value 7 but is refused,
    // because the lookup compares with " 7". The range is tested before the cast to int.
    if (!page || *page < 1 || *page > kTutorialPages || e.key.text != page_key(int(*page))) {
      faults.push_back({at, platform::printed(_("key \"%s\" names no page (\" 1\" to \"24\")"),
                                              platform::printable(e.key.text).c_str())});
    } else if (!seen.insert(e.key.text).second) {
      faults.push_back(
          {at, platform::printed(_("a second entry for page %ld is never used"), *page)});
    }
    // The position of the first 0, or the end when there is none, is the count of records listed:
    // 3, 4, 0 and so on lists 2, which hold 2 * 5 = 10 lines.
    const auto zero = std::ranges::find(records, 0);
    const long listed = zero - records.begin();
    if (std::any_of(zero, records.end(), [](long r) { return r != 0; })) {
      faults.push_back({at, _("record numbers after a 0 are never read")});
    }
    if (listed == 0) faults.push_back({at, _("entry lists no record")});
    const long held = listed * kLinesPerRecord;
    // A count of 0, or one that failed its check, means all the lines held. With two records a
    // count of 7 shows 7 lines and a count of 0 shows 10.
    const long shown = count && *count ? std::min(*count, held) : held;
    // A count from 1 to 15 can only ask for more than the records hold, such as 12 of 10. The
    // second case therefore arises without a usable count, as when four records and a count of 0
    // show 20 lines.
    if (count && *count > held) {
      faults.push_back({at, platform::printed(ngettext("line count %ld but the records hold %ld "
                                                       "line",
                                                       "line count %ld but the records hold %ld "
                                                       "lines",
                                                       static_cast<unsigned long>(held)),
                                              *count, held)});
    } else if (shown > kMaxExplanationLines) {
      faults.push_back({at, platform::printed(_("shows %ld lines, at most 15"), shown)});
    }
  }
  // A missing page has no line of its own, so it is reported where the index ends.
  for (int p = 1; p <= kTutorialPages; ++p) {
    if (!seen.contains(page_key(p))) {
      faults.push_back({end_line, platform::printed(_("page %d has no index entry"), p)});
    }
  }
  return faults;
}

// The number text starts with a blank in the place of the sign, so 7 gives " 7", and 12 loses that
// blank and gives "12".
std::string page_key(int page_number) {
  return runtime::right(runtime::str(page_number), 2);
}

// The result points into `index`, so it holds only while that vector lives and is not changed.
const IndexEntry* find_index_entry(const std::vector<IndexEntry>& index, std::string_view key) {
  for (const IndexEntry& entry : index) {
    if (entry.index_key == key) return &entry;
  }
  return index.empty() ? nullptr : &index.front();
}

}  // namespace kw::formats
