#pragma once
// What the readers of the sequential course files share: the fields of a file read one by one,
// each named and with the line it began on, and the faults a format's rules find, each at its
// line. The programs read with the readers; `kwcourse check` reports what the same reading and
// the rules find.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/int16.h"
#include "runtime/errors.h"
#include "runtime/field_reader.h"
#include "runtime/file_table.h"

namespace kw::formats {

/// A numeric field: the value the programs take (that of the number its text begins with,
/// rounded to 16 bits), the text as written and the line it began on.
struct NumberField {
  i16 value = 0;
  std::string text;
  int line = 1;
  bool operator==(const NumberField&) const = default;
};

/// One fault of a course file: the line (or record) it stands on, from 1, and what is wrong. An
/// error makes the course unusable; a warning names something the programs never use.
struct FormatFault {
  int line = 1;
  std::string message;
  bool warning = false;
  auto operator<=>(const FormatFault&) const = default;
};
using FormatFaults = std::vector<FormatFault>;

/// Error 62 of a field the file ends before: the run-time's error, which the programs report as
/// it is, and the name of the field that was due, which the course check reports ("the file
/// ends before FIELD").
struct FieldMissing : runtime::RuntimeError {
  std::string field;
};

/// Reads the fields of the file open under `number` in a file table, each named. A field missing
/// at the end of the file is `FieldMissing` at the line the reader stands on; a number outside
/// 16 bits is error 6 at its line, naming the field.
class FieldCursor {
 public:
  FieldCursor(runtime::FileTable& files, int number) : files_(files), number_(number) {}

  /// The next field.
  runtime::Field text(std::string_view what);
  /// The next field as a number.
  NumberField number(std::string_view what);
  /// True when no field is left.
  bool at_end() const { return files_.at_end(number_); }
  /// The line the next field begins on.
  int line() const { return files_.line_number(number_); }
  /// The line of the first field left unread, 0 when none is left: data the programs never read.
  int unread_line() const { return at_end() ? 0 : line(); }

 private:
  runtime::FileTable& files_;
  int number_;
};

/// The line end the course's sequential files are written with.
inline constexpr char kLineEnd[] = "\r\n";

/// True when `text` can be written as one quoted field: it holds no double quote and no line
/// end.
bool quotable(std::string_view text);
/// `text` as one quoted field (see `quotable`).
std::string quoted_field(std::string_view text);
/// One line of a sequential file: `fields` as written, joined by commas, and the line end.
std::string field_line(const std::vector<std::string>& fields);
/// A line of one quoted field.
std::string quoted_line(std::string_view text);
/// The name of `field` of `record` in a message ("machine 3 code"), both names as shown.
std::string field_name(std::string_view record, const char* field);
/// A numeric field to be written: its text, the decimal digits of `value`.
NumberField written_number(long value);

/// The value of `field` when its text is one whole number (blanks around it allowed) in
/// `min`..`max`; else the fault "WHAT "TEXT" is not a whole number" or "WHAT V is outside
/// MIN..MAX" at its line, and nothing. Stricter than the programs, which take "1a" as 1.
std::optional<long> checked_number(const NumberField& field, const std::string& what, long min,
                                   long max, FormatFaults& faults);

/// The fault "WHAT V is outside MIN..MAX".
std::string outside_text(const std::string& what, long value, long min, long max);

/// A fault unless a text of `length` characters drawn at `row`, `col` stays on the screen of
/// `rows` by `cols` (a row 1..rows, a column 1..cols, its last character at most at `cols`).
void check_fits(FormatFaults& faults, int line, const std::string& what, long row, long col,
                long length, long rows = 25, long cols = 80);

/// The first character of `text` that is a control character (below code 32), or nothing.
std::optional<int> control_character(std::string_view text);

}  // namespace kw::formats
