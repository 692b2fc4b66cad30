#include "tools/check_support.h"

#include "formats/whole_number.h"

namespace kw::tools {

std::optional<runtime::Field> FieldCheck::text(const std::string& what) {
  auto field = reader_.next();
  if (!field) fault(reader_.line(), "the file ends before " + what);
  return field;
}

std::optional<long> FieldCheck::number(const std::string& what, long min, long max) {
  auto field = text(what);
  if (!field) return std::nullopt;
  auto value = formats::whole_number(field->text);
  if (!value) {
    fault(field->line, what + " \"" + field->text + "\" is not a whole number");
    return std::nullopt;
  }
  if (*value < min || *value > max) {
    fault(field->line, what + " " + std::to_string(*value) + " is outside " + std::to_string(min) +
                           ".." + std::to_string(max));
    return std::nullopt;
  }
  return value;
}

void FieldCheck::expect_end(const std::string& after) {
  if (!reader_.at_end()) {
    auto field = reader_.next();
    fault(field->line, "data after " + after + " is never read");
  }
}

void add_faults(Faults& faults, const std::string& file, const formats::FormatFaults& found) {
  for (const formats::FormatFault& f : found) {
    if (f.warning) {
      faults.warn(file, f.line, f.message);
    } else {
      faults.add(file, f.line, f.message);
    }
  }
}

void check_fits(Faults& faults, const std::string& file, int line, const std::string& what,
                long row, long col, long length, long rows, long cols) {
  if (row < 1 || row > rows || col < 1 || col > cols) {
    faults.add(file, line,
               what + " at row " + std::to_string(row) + ", column " + std::to_string(col) +
                   " is off the " + std::to_string(cols) + " by " + std::to_string(rows) +
                   " screen");
  } else if (col + length - 1 > cols) {
    faults.add(file, line,
               what + " (" + std::to_string(length) + " characters from column " +
                   std::to_string(col) + ") runs past column " + std::to_string(cols));
  }
}

std::optional<int> control_character(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32) return static_cast<unsigned char>(c);
  }
  return std::nullopt;
}

}  // namespace kw::tools
