/*
 * Reads the screen text file into records, writes single records back as lines, and checks a file
 * that has been read. Each record is read through a cursor of its own on the same open file, so
 * the order of the calls decides which record comes next: the prompts, then page after page.
 * Reading does not judge positions; setup_text_faults does that later and gathers all it finds
 * instead of stopping at the first.
 */
#include "formats/setup_text.h"

#include "platform/translation.h"

namespace kw::formats {
namespace {

constexpr int kPromptOneBlanks = 30;  // the colour test blanks 30 columns before its reminder

std::string page_name(std::size_t page) {
  return platform::printed(_("page %zu"), page);
}

std::string prompt_name(std::size_t prompt) {
  return platform::printed(_("prompt %zu"), prompt);
}

/// The name of text `text` of a page (`page_name`), from 1.
std::string page_text_name(const std::string& page, std::size_t text) {
  // TRANSLATORS: a text of a page of setup.dat by its number: "page 3 text 2".
  return platform::printed(_("%s text %zu"), page.c_str(), text);
}

/// The faults of one record, whose row is at least `min_row`: true when its row and column are
/// whole numbers on the screen.
bool check_placed(const PlacedFields& p, const std::string& what, long min_row,
                  FormatFaults& faults) {
  // Row and column are both checked before either result is used, so a record with two bad numbers
  // gives two faults.
  auto row = checked_number(p.row, field_name(what, C_("field", "row")), min_row, 25, faults);
  auto col =
      checked_number(p.col, field_name(what, C_("field", "column")), 0, kSetupColumns, faults);
  // Row 0 is the record that ends a page; its text has no place on the screen to be measured
  // against.
  if (row && col && *row != 0) {
    check_fits(faults, p.text.line, what, *row, *col, static_cast<long>(p.text.text.size()), 25,
               kSetupColumns);
  }
  return row && col;
}

}  // namespace

// The three reads must keep this order, which is the order placed_text_line writes the fields in.
PlacedFields read_placed_text(runtime::FileTable& files, int number, const std::string& what) {
  FieldCursor in(files, number);
  PlacedFields p;
  p.row = in.number(field_name(what, C_("field", "row")));
  p.col = in.number(field_name(what, C_("field", "column")));
  p.text = in.text(field_name(what, C_("field", "text")));
  return p;
}

std::vector<PlacedFields> read_setup_page(runtime::FileTable& files, int number,
                                          const std::string& page) {
  std::vector<PlacedFields> records;
  // The record is stored before its row is tested, so the end record is kept and a page holds at
  // least one. Without a row of 0, the reading would run on into the next page's records.
  do {
    records.push_back(read_placed_text(files, number, page_text_name(page, records.size() + 1)));
  } while (records.back().row.value != 0);
  return records;
}

std::string placed_text_line(const PlacedFields& p) {
  return field_line({p.row.text, p.col.text, quoted_field(p.text.text)});
}

// The end record carries an empty text as well, because read_placed_text takes three fields from
// every record.
std::string page_end_line() {
  return placed_text_line({written_number(0), written_number(0), {}});
}

SetupTextFile read_setup_text(runtime::FileTable& files, int number) {
  SetupTextFile t;
  // Nothing in the file marks where the prompts stop; only their fixed number separates them from
  // page 1.
  for (std::size_t i = 0; i < t.prompts.size(); ++i) {
    t.prompts[i] = read_placed_text(files, number, prompt_name(i + 1));
  }
  for (int p = 1; p <= kSetupPages; ++p) {
    t.pages.push_back(read_setup_page(files, number, page_name(p)));
  }
  t.unread_line = FieldCursor(files, number).unread_line();
  return t;
}

FormatFaults setup_text_faults(const SetupTextFile& t) {
  FormatFaults faults;
  for (std::size_t i = 0; i < t.prompts.size(); ++i) {
    const PlacedFields& prompt = t.prompts[i];
    // A prompt needs a real row, so the least is 1; page records below allow 0 for the end record.
    const bool placed = check_placed(prompt, prompt_name(i + 1), 1, faults);
    // The blanks fill the prompt's column and the 29 after it: from column 11 they reach 11 + 30 -
    // 1 = 40, the last column, and from 12 they would reach 41.
    if (placed && i == 0 && prompt.col.value + kPromptOneBlanks - 1 > kSetupColumns) {
      faults.push_back({prompt.text.line,
                        _("prompt 1 stands after 30 blanks from its column: at most column 11")});
    }
  }
  for (std::size_t p = 0; p < t.pages.size(); ++p) {
    for (std::size_t n = 0; n < t.pages[p].size(); ++n) {
      check_placed(t.pages[p][n], page_text_name(page_name(p + 1), n + 1), 0, faults);
    }
  }
  if (t.unread_line != 0) faults.push_back({t.unread_line, _("data after page 11 is never read")});
  return faults;
}

}  // namespace kw::formats
