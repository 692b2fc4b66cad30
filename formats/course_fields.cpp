/*
 * Reads the fields of a sequential course file through a file table, and words the faults found in
 * them. FieldCursor throws run-time errors for a field it cannot deliver, while the checking
 * functions append to a fault list the caller owns, so one reading can gather several faults. The
 * quoting helpers build the lines that such files are written with.
 */
#include "formats/course_fields.h"

#include "formats/whole_number.h"
#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::formats {

runtime::Field FieldCursor::text(std::string_view what) {
  // Taken before the read, which moves the reader on, so that the field carries the line it begins
  // on.
  const int line = files_.line_number(number_);
  try {
    return {files_.read_text(number_), line};
  } catch (const runtime::RuntimeError& e) {
    // Only the end of the file gains the field's name. FieldMissing derives from RuntimeError, so
    // a handler for the base type catches it too.
    if (e.number == runtime::kInputPastEnd) throw FieldMissing{e, std::string(what)};
    throw;
  }
}

NumberField FieldCursor::number(std::string_view what) {
  // Read outside the try block, so a missing field keeps its own error and is not reworded as out
  // of range.
  runtime::Field field = text(what);
  try {
    // Braces evaluate from left to right: the value is worked out before the text is moved away.
    // When the conversion throws, the text is still there for the message.
    return {runtime::to_int16(runtime::val(field.text)), std::move(field.text), field.line};
  } catch (const runtime::RuntimeError& e) {
    throw runtime::RuntimeError{
        e.number, files_.name(number_), field.line,
        platform::printed(_("%s \"%s\" is out of range"), std::string(what).c_str(),
                          platform::printable(field.text).c_str())};
  }
}

bool quotable(std::string_view text) {
  // quoted_field escapes nothing, so a quote or line end inside the text would end the field
  // early.
  return text.find_first_of("\"\r\n") == std::string_view::npos;
}

std::string quoted_field(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string field_line(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
  return line + kLineEnd;
}

std::string quoted_line(std::string_view text) {
  return field_line({quoted_field(text)});
}

std::string field_name(std::string_view record, const char* field) {
  // TRANSLATORS: the name of a field in the messages about a course file: a record ("machine
  // 3", "menu item 2", "prompt 1") and one of its fields ("code", "key label", "row").
  return platform::printed(C_("record and field", "%s %s"), std::string(record).c_str(), field);
}

NumberField written_number(long value) {
  // Only the text is set; value stays 0 and line stays 1 whatever the number.
  return {.text = std::to_string(value)};
}

std::string outside_text(const std::string& what, long value, long min, long max) {
  // TRANSLATORS: a value outside the range a field may hold: "machine 3 code 300 is outside
  // 0..255".
  return platform::printed(_("%s %ld is outside %ld..%ld"), what.c_str(), value, min, max);
}

std::optional<long> checked_number(const NumberField& field, const std::string& what, long min,
                                   long max, FormatFaults& faults) {
  // The text is judged, not field.value, which for "1a" would already be 1.
  const std::optional<long> value = whole_number(field.text);
  if (!value) {
    faults.push_back(
        {field.line, platform::printed(_("%s \"%s\" is not a whole number"), what.c_str(),
                                       platform::printable(field.text).c_str())});
    return std::nullopt;
  }
  if (*value < min || *value > max) {
    faults.push_back({field.line, outside_text(what, *value, min, max)});
    return std::nullopt;
  }
  return value;
}

void check_fits(FormatFaults& faults, int line, const std::string& what, long row, long col,
                long length, long rows, long cols) {
  // The start is checked first, so a text that begins off the screen gives one fault, not two. The
  // last character stands at col + length - 1: from column 78, three characters end at 80 and fit,
  // four end at 81 and do not.
  if (row < 1 || row > rows || col < 1 || col > cols) {
    // TRANSLATORS: "the menu title at row 30, column 27 is off the 80 by 25 screen".
    faults.push_back({line, platform::printed(_("%s at row %ld, column %ld is off the %ld by %ld "
                                                "screen"),
                                              what.c_str(), row, col, cols, rows)});
  } else if (col + length - 1 > cols) {
    faults.push_back(
        {line, platform::printed(ngettext("%s (%ld character from column %ld) runs past column %ld",
                                          "%s (%ld characters from column %ld) runs past column "
                                          "%ld",
                                          static_cast<unsigned long>(length)),
                                 what.c_str(), length, col, cols)});
  }
}

std::optional<int> control_character(std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes from 128 up are negative; without the cast they would count as
    // control characters.
    if (static_cast<unsigned char>(c) < 32) return static_cast<unsigned char>(c);
  }
  return std::nullopt;
}

}  // namespace kw::formats
