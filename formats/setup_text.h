#pragma once
// The screen text file "setup.dat": seven prompts that `setup` places itself, then eleven pages
// of placed texts, each page ended by a record whose row is 0, all drawn on setup's 40-column
// screen. `setup` reads it front to back during its whole run; the course tool checks it.

#include <array>
#include <string>
#include <vector>

#include "formats/course_fields.h"
#include "runtime/file_table.h"

namespace kw::formats {

inline constexpr char kSetupTextName[] = "setup.dat";
inline constexpr int kSetupPrompts = 7;
inline constexpr int kSetupPages = 11;
/// The width of setup's screen.
inline constexpr int kSetupColumns = 40;

/// One record: a text and where it is drawn.
struct PlacedFields {
  NumberField row, col;
  runtime::Field text;
};

/// Reads the next record of the file open under `number`, naming its fields after `what`.
PlacedFields read_placed_text(runtime::FileTable& files, int number, const std::string& what);
/// Reads the next page: its records up to the one whose row is 0, which ends it and is returned
/// last. Its fields are named after `page` ("page 3": "page 3 text 1 row").
std::vector<PlacedFields> read_setup_page(runtime::FileTable& files, int number,
                                          const std::string& page);

/// The line of the record `p`, its text quoted.
std::string placed_text_line(const PlacedFields& p);
/// The line of the record that ends a page.
std::string page_end_line();

/// The whole file as read.
struct SetupTextFile {
  std::array<PlacedFields, kSetupPrompts> prompts{};
  std::vector<std::vector<PlacedFields>> pages;  ///< each with the record that ends it
  int unread_line = 0;                           ///< the line of data after page 11, 0 when none
};

/// Reads the prompts and the eleven pages of the file open under `number`.
SetupTextFile read_setup_text(runtime::FileTable& files, int number);

/// What breaks the rules of the file: a row or column that is not a whole number on the screen,
/// a text that runs off it, prompt 1 placed where the 30 blanks before it do not fit, and data
/// after page 11.
FormatFaults setup_text_faults(const SetupTextFile& text);

}  // namespace kw::formats
