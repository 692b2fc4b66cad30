// The tutorial's files: index entries and the records they name, the explanation lines, and
// each page's run of items with its "88" end before the next page's first record.

#include <algorithm>
#include <map>

#include "formats/whole_number.h"
#include "runtime/errors.h"
#include "runtime/file_table.h"
#include "tools/check_support.h"
#include "tools/course_check.h"
#include "tools/course_rules.h"

namespace kw::tools {
namespace {

constexpr int kMaxIndexEntries = 500;

/// The records of the random-access file `name` as the run-time reads them, a short last record
/// padded with blanks; nothing, and a fault naming the file, when it cannot be read.
std::optional<std::string> read_records(const CourseDir& dir, const std::string& name, int length,
                                        Faults& faults) {
  if (!dir.require_records(name, faults)) return std::nullopt;
  runtime::FileTable files(dir.path());
  std::string records;
  try {
    files.open_random(1, name, length);
    for (long r = 1; r <= files.records_begun(1); ++r) records += files.get(1, r);
  } catch (const runtime::RuntimeError& e) {
    faults.add_file(e.file, "cannot be read: " + e.message);
    return std::nullopt;
  }
  return records;
}

void check_text_records(const std::string& bytes, Faults& faults) {
  for (std::size_t r = 0; r * kTextRecordLength < bytes.size(); ++r) {
    std::string record = bytes.substr(r * kTextRecordLength, kTextLinesPerRecord * kTextLineWidth);
    if (auto code = control_character(record)) {
      faults.add("TTEXT.DAT", static_cast<int>(r + 1),
                 "record holds the control character " + std::to_string(*code));
    }
    // Column 78 is the last inside the right box; a line that fills it touches the border.
    for (int k = 0; k < kTextLinesPerRecord; ++k) {
      if (record.size() >= static_cast<std::size_t>((k + 1) * kTextLineWidth) &&
          record[(k + 1) * kTextLineWidth - 1] != ' ') {
        faults.warn("TTEXT.DAT", static_cast<int>(r + 1),
                    "line " + std::to_string(k + 1) +
                        " has 48 characters and touches the right border of the box");
      }
    }
  }
}

/// The index against the text file of `text_records` records (nothing: it could not be read).
void check_index(const std::string& bytes, std::optional<long> text_records, Faults& faults) {
  FieldCheck in("PWORDSTJ.DAT", bytes, faults);
  std::map<std::string, int> seen;  // key -> line of its first entry
  int entries = 0;
  while (!in.at_end()) {
    if (++entries > kMaxIndexEntries) {
      in.fault(in.line(), "more than 500 index entries");
      return;
    }
    auto key = in.text("the page key");
    auto count = in.number("the line count", 0, kMaxExplanationLines);
    std::vector<long> records;
    for (int j = 1; j <= 8; ++j) {
      auto r = in.number("record number " + std::to_string(j), 0, text_records.value_or(32767));
      if (r) records.push_back(*r);
    }
    if (!key || records.size() != 8) return;
    auto page = formats::whole_number(key->text);
    if (key->text.size() != 2 || !page || *page < 1 || *page > kTutorialPages ||
        key->text != (*page < 10 ? " " : "") + std::to_string(*page)) {
      in.fault(key->line, "key \"" + key->text + "\" names no page (\" 1\" to \"24\")");
    } else if (!seen.try_emplace(key->text, key->line).second) {
      in.fault(key->line, "a second entry for page " + std::to_string(*page) + " is never used");
    }
    auto zero = std::ranges::find(records, 0);
    long listed = zero - records.begin();
    if (std::any_of(zero, records.end(), [](long r) { return r != 0; })) {
      in.fault(key->line, "record numbers after a 0 are never read");
    }
    if (listed == 0) in.fault(key->line, "entry lists no record");
    long shown = count && *count ? std::min(*count, listed * kTextLinesPerRecord)
                                 : listed * kTextLinesPerRecord;
    if (count && *count > listed * kTextLinesPerRecord) {
      in.fault(key->line, "line count " + std::to_string(*count) + " but the records hold " +
                              std::to_string(listed * kTextLinesPerRecord) + " lines");
    } else if (shown > kMaxExplanationLines) {
      in.fault(key->line, "shows " + std::to_string(shown) + " lines, at most 15");
    }
  }
  for (int p = 1; p <= kTutorialPages; ++p) {
    std::string key = (p < 10 ? " " : "") + std::to_string(p);
    if (!seen.contains(key)) {
      in.fault(in.line(), "page " + std::to_string(p) + " has no index entry");
    }
  }
}

/// The item runs: from each page's first record to its "88", inside the left box.
void check_items(const std::string& bytes, Faults& faults) {
  const auto records = static_cast<long>(bytes.size() / kItemRecordLength);
  auto field = [&](long r, int first, int width) {
    return bytes.substr((r - 1) * kItemRecordLength + first - 1, width);
  };
  for (int p = 1; p <= kTutorialPages; ++p) {
    int start = kTutorialPageStart[p - 1];
    if (start == 0) continue;
    long next = records + 1;
    for (int q = p + 1; q <= kTutorialPages; ++q) {
      if (kTutorialPageStart[q - 1] != 0) {
        next = kTutorialPageStart[q - 1];
        break;
      }
    }
    long r = start;
    for (; r < next && r <= records && field(r, 1, 2) != "88"; ++r) {
      auto row = formats::whole_number(field(r, 1, 2));
      auto col = formats::whole_number(field(r, 3, 2));
      auto length = formats::whole_number(field(r, 6, 2));
      std::string what = "item of page " + std::to_string(p);
      const int line = static_cast<int>(r);  // the file is read whole: its records fit an int
      if (!row || !col || !length || *length < 0) {
        faults.add("LTTEXT.DAT", line,
                   what + " has no row, column or length: \"" + field(r, 1, 7) + "\"");
        continue;
      }
      std::string text = field(r, 8, static_cast<int>(std::min<long>(*length, kItemTextWidth)));
      if (*row < 5 || *row > 20 || *col < 3 || *col + static_cast<long>(text.size()) - 1 > 25) {
        faults.add("LTTEXT.DAT", line,
                   what + " at row " + std::to_string(*row) + ", column " + std::to_string(*col) +
                       " leaves the left box (rows 5-20, columns 3-25)");
      } else if (*col == 3 || *col + static_cast<long>(text.size()) - 1 == 25) {
        faults.warn("LTTEXT.DAT", line,
                    what + " at row " + std::to_string(*row) + ", column " + std::to_string(*col) +
                        " touches the border of the left box (columns 4-24 keep clear of it)");
      }
      if (auto code = control_character(text)) {
        faults.add("LTTEXT.DAT", line,
                   what + " holds the control character " + std::to_string(*code));
      }
    }
    if (r >= next || r > records) {
      faults.add(
          "LTTEXT.DAT", static_cast<int>(std::min(r, records)),
          "items of page " + std::to_string(p) + " have no \"88\" end before " +
              (next <= records ? "record " + std::to_string(next) + ", the first of the next page"
                               : std::string("the end of the file")));
    }
  }
}

}  // namespace

void check_tutorial_files(const CourseDir& dir, Faults& faults) {
  auto text = read_records(dir, "TTEXT.DAT", kTextRecordLength, faults);
  std::optional<long> text_records;
  if (text) {
    text_records = static_cast<long>(text->size() / kTextRecordLength);
    check_text_records(*text, faults);
  }
  if (auto index = dir.require("PWORDSTJ.DAT", faults)) check_index(*index, text_records, faults);
  if (auto items = read_records(dir, "LTTEXT.DAT", kItemRecordLength, faults)) {
    check_items(*items, faults);
  }
}

}  // namespace kw::tools
