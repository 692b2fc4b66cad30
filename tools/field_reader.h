#pragma once
// Reads a sequential course file field by field, as the programs' run-time does: a field ends at
// a comma or a line end; blanks and line ends in front of a field are skipped; an unquoted field
// loses its trailing blanks; a quoted one keeps blanks and commas up to its closing quote, and
// what follows the quote up to the comma or line end is dropped. A Ctrl-Z ends the file.

#include <optional>
#include <string>

namespace kw::tools {

/// One field and the line it began on.
struct Field {
  std::string text;
  int line = 1;
  bool quoted = false;
};

class FieldReader {
 public:
  /// Reads over the bytes of a whole file.
  explicit FieldReader(std::string data);

  /// True when no field is left (only blanks and line ends remain).
  bool at_end() const;
  /// The next field, or nothing at the end of the file.
  std::optional<Field> next();
  /// The line the reader stands on.
  int line() const { return line_; }

 private:
  void skip_line_end();

  std::string data_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

/// The value of a field that must be a whole number (blanks around it allowed), or nothing.
std::optional<long> whole_number(const std::string& text);

}  // namespace kw::tools
