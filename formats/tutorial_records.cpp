/*
 * Reads, checks and builds the records of two fixed-length files: the text file with the
 * explanations, and the item file with the pieces drawn in the left box. An index entry lists the
 * text records of a page, while a page's items run from its start in kPageItemStart to a record
 * that begins with "88". The checks work on the same fields and runs as the readers, and report a
 * record number where other files have a line. The builders at the end write the layouts that the
 * readers take apart, so the two must be changed together.
 */
#include "formats/tutorial_records.h"

#include <algorithm>

#include "formats/whole_number.h"
#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::formats {

std::vector<std::string> page_text_lines(runtime::FileTable& files, int file_number,
                                         const IndexEntry& entry) {
  std::vector<std::string> lines;
  for (i16 record : entry.index_records) {
    if (record == 0) break;
    const long records = files.records_begun(file_number);
    // The 0 that ends the list is already handled, so the lower test catches negative numbers.
    // Both limits are tested before the record is fetched.
    if (record < 1 || record > records) {
      throw runtime::RuntimeError{
          runtime::kBadRecordNumber, files.name(file_number), 0,
          // TRANSLATORS: practice shows this text in English, with any count of records from 0.
          platform::printed(_("record %d of page key \"%s\" lies outside the file (%ld records)"),
                            record, platform::printable(entry.index_key).c_str(), records)};
    }
    const std::string buffer = files.get(file_number, record);
    for (int k = 0; k < kLinesPerRecord; ++k) {
      // Positions count from 1, so line k, counted from 0, starts k whole lines after position 1.
      lines.push_back(runtime::mid(buffer, 1 + k * kTextLineLength, kTextLineLength));
      // Tested after a line is added, so the size is at least 1 and a count of 0 never matches:
      // all the listed records are then shown. A count of 7 stops after the second line of the
      // second record.
      if (static_cast<int>(lines.size()) == entry.index_line_count) return lines;
    }
  }
  return lines;
}

PageItem ItemRecord::item() const {
  auto value = [](const std::string& field) { return runtime::to_int16(runtime::val(field)); };
  // The format has no negative lengths; one shows nothing, like a length of 0.
  const long shown = std::max<long>(0, value(length));
  // Any flag but "0" counts as set, a blank one too.
  return {value(row), value(col), flag != "0", runtime::left(text, shown)};
}

// A first record below 1 or past the end gives an empty run, not an error. Without an end mark the
// run goes on to the end of the file, into the items of later pages.
ItemRun read_item_run(runtime::FileTable& files, int file_number, long first_record) {
  ItemRun run;
  const long records = files.records_begun(file_number);
  for (long r = first_record; r >= 1 && r <= records; ++r) {
    const std::string buffer = files.get(file_number, r);
    // The mark stands where an item has its row, so 88 cannot serve as one. The marking record is
    // not added to the items.
    if (runtime::mid(buffer, 1, 2) == "88") {
      run.end_record = r;
      break;
    }
    // The fields are kept as text, so that item_faults can show what stood there. In "0504102Hi"
    // the row is "05", the column "04", the flag "1", the length "02" and the text starts with
    // "Hi".
    run.items.push_back({r, runtime::mid(buffer, 1, 2), runtime::mid(buffer, 3, 2),
                         runtime::mid(buffer, 5, 1), runtime::mid(buffer, 6, 2),
                         runtime::mid(buffer, 8, kItemTextLength)});
  }
  return run;
}

FormatFaults item_faults(const ItemRecord& r, int page) {
  FormatFaults faults;
  const auto row = whole_number(r.row);
  const auto col = whole_number(r.col);
  const auto length = whole_number(r.length);
  const std::string what = platform::printed(_("item of page %d"), page);
  const int line = static_cast<int>(r.record);  // the file is read whole: its records fit an int
  if (!row || !col || !length || *length < 0) {
    faults.push_back(
        {line, platform::printed(_("%s has no row, column or length: \"%s\""), what.c_str(),
                                 platform::printable(r.row + r.col + r.flag + r.length).c_str())});
    return faults;
  }
  // Only the part that is shown is checked. The length is known not to be negative here, so it
  // does not turn into a huge unsigned number.
  const std::string text = r.text.substr(0, std::min<std::size_t>(*length, r.text.size()));
  // The last column the text covers: from column 20, six characters end at 25 and touch the
  // border, and seven leave the box.
  const long last = *col + static_cast<long>(text.size()) - 1;
  if (*row < 5 || *row > 20 || *col < 3 || last > 25) {
    faults.push_back({line, platform::printed(_("%s at row %ld, column %ld leaves the left box "
                                                "(rows 5-20, columns 3-25)"),
                                              what.c_str(), *row, *col)});
  } else if (*col == 3 || last == 25) {
    faults.push_back({line,
                      platform::printed(_("%s at row %ld, column %ld touches the border of the "
                                          "left box (columns 4-24 keep clear of it)"),
                                        what.c_str(), *row, *col),
                      true});
  }
  if (auto code = control_character(text)) {
    faults.push_back(
        {line, platform::printed(_("%s holds the control character %d"), what.c_str(), *code)});
  }
  return faults;
}

FormatFaults item_file_faults(runtime::FileTable& files, int file_number) {
  FormatFaults faults;
  const long records = files.records_begun(file_number);
  // The end of the search for a later page's start.
  const auto pages = kPageItemStart.begin() + kTutorialPages;
  for (int p = 1; p <= kTutorialPages; ++p) {
    const i16 first = kPageItemStart[p - 1];
    if (first == 0) continue;
    // Page p stands at index p - 1, so the search begins with the page after it and passes over
    // pages without items. Starts must rise with the page number: with a later page starting
    // earlier, the loop below would stop at once.
    const auto later =
        std::find_if(kPageItemStart.begin() + p, pages, [](i16 f) { return f != 0; });
    const long next = later != pages ? *later : records + 1;
    const ItemRun run = read_item_run(files, file_number, first);
    for (const ItemRecord& item : run.items) {
      // A run without its own end mark reads on into the next page, whose items are checked under
      // that page's number.
      if (item.record >= next) break;
      const FormatFaults found = item_faults(item, p);
      faults.insert(faults.end(), found.begin(), found.end());
    }
    // A missing mark counts as standing just past the last record. If the next page starts at
    // record 41, a mark in record 40 is in time and one in record 41 is not. The second test also
    // catches a missing mark when the next start lies beyond the file.
    const long end = run.end_record != 0 ? run.end_record : records + 1;
    if (end >= next || end > records) {
      faults.push_back(
          {static_cast<int>(std::min(std::min(end, next), records)),
           next <= records
               ? platform::printed(_("items of page %d have no \"88\" end before record %ld, the "
                                     "first of the next page"),
                                   p, next)
               : platform::printed(_("items of page %d have no \"88\" end before the end of the "
                                     "file"),
                                   p)});
    }
  }
  return faults;
}

long text_records(runtime::FileTable& files, int file_number) {
  return files.records_begun(file_number);
}

FormatFaults text_file_faults(runtime::FileTable& files, int file_number) {
  FormatFaults faults;
  for (long r = 1; r <= text_records(files, file_number); ++r) {
    const int line = static_cast<int>(r);  // the file is read whole: its records fit an int
    // Cuts off what follows the five lines in the record, so it is not checked.
    const std::string lines =
        files.get(file_number, r).substr(0, kLinesPerRecord * kTextLineLength);
    if (auto code = control_character(lines)) {
      faults.push_back(
          {line, platform::printed(_("record holds the control character %d"), *code)});
    }
    // Column 78 is the last inside the right box; a line that fills it touches the border.
    for (int k = 1; k <= kLinesPerRecord; ++k) {
      // The last character of line k, counted from 1. The record must hold five full lines for
      // this position to exist.
      if (lines[k * kTextLineLength - 1] != ' ') {
        faults.push_back({line,
                          platform::printed(_("line %d has 48 characters and touches the right "
                                              "border of the box"),
                                            k),
                          true});
      }
    }
  }
  return faults;
}

namespace {

// Gives exactly `width` characters, cutting a longer text and filling a shorter one with blanks,
// so that the fields after it keep their places.
std::string padded(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, std::min(text.size(), width)));
  field.resize(width, ' ');
  return field;
}

// Meant for 0 to 99: 7 gives "07", but 100 would give three digits and shift the fields that
// follow.
std::string two_digits(long value) {
  return std::string(value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string item_record(int row, int col, bool highlight, std::string_view text) {
  // Row 5, column 4, highlighted, with the text "Hi" gives "0504102Hi" and blanks up to the full
  // width. The length is held to 99 because its field has two digits.
  return two_digits(row) + two_digits(col) + (highlight ? "1" : "0") +
         two_digits(static_cast<long>(std::min<std::size_t>(text.size(), 99))) +
         padded(text, kItemTextLength);
}

std::string item_run_end_record() {
  return padded("88", kItemRecordLength);
}

std::string unused_item_record() {
  return padded("", kItemRecordLength);
}

std::string text_record(const std::vector<std::string>& lines) {
  std::string record;
  for (int k = 0; k < kLinesPerRecord; ++k) {
    // Lines that are missing become blank and lines past the fifth are dropped, so the record
    // keeps its size whatever the list holds.
    record += padded(k < static_cast<int>(lines.size()) ? lines[k] : "", kTextLineLength);
  }
  return padded(record, kTextRecordLength);
}

// Keeps the order of the file, with the end mark left out.
std::vector<PageItem> page_items(runtime::FileTable& files, int file_number, long first_record) {
  std::vector<PageItem> items;
  for (const ItemRecord& record : read_item_run(files, file_number, first_record).items) {
    items.push_back(record.item());
  }
  return items;
}

}  // namespace kw::formats
