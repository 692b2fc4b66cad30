#include "formats/course_fields.h"

#include "formats/whole_number.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::formats {

runtime::Field FieldCursor::text(std::string_view what) {
  const int line = files_.line_number(number_);
  try {
    return {files_.read_text(number_), line};
  } catch (const runtime::RuntimeError& e) {
    if (e.number == runtime::kInputPastEnd) throw FieldMissing{e, std::string(what)};
    throw;
  }
}

NumberField FieldCursor::number(std::string_view what) {
  runtime::Field field = text(what);
  try {
    return {runtime::to_int16(runtime::val(field.text)), std::move(field.text), field.line};
  } catch (const runtime::RuntimeError& e) {
    throw runtime::RuntimeError{e.number, files_.name(number_), field.line,
                                std::string(what) + " \"" + field.text + "\" is out of range"};
  }
}

bool quotable(std::string_view text) {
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

NumberField written_number(long value) {
  return {.text = std::to_string(value)};
}

std::optional<long> checked_number(const NumberField& field, const std::string& what, long min,
                                   long max, FormatFaults& faults) {
  const std::optional<long> value = whole_number(field.text);
  if (!value) {
    faults.push_back({field.line, what + " \"" + field.text + "\" is not a whole number"});
    return std::nullopt;
  }
  if (*value < min || *value > max) {
    faults.push_back({field.line, what + " " + std::to_string(*value) + " is outside " +
                                      std::to_string(min) + ".." + std::to_string(max)});
    return std::nullopt;
  }
  return value;
}

void check_fits(FormatFaults& faults, int line, const std::string& what, long row, long col,
                long length, long rows, long cols) {
  if (row < 1 || row > rows || col < 1 || col > cols) {
    faults.push_back({line, what + " at row " + std::to_string(row) + ", column " +
                                std::to_string(col) + " is off the " + std::to_string(cols) +
                                " by " + std::to_string(rows) + " screen"});
  } else if (col + length - 1 > cols) {
    faults.push_back({line, what + " (" + std::to_string(length) + " characters from column " +
                                std::to_string(col) + ") runs past column " +
                                std::to_string(cols)});
  }
}

std::optional<int> control_character(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32) return static_cast<unsigned char>(c);
  }
  return std::nullopt;
}

}  // namespace kw::formats
