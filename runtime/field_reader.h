#pragma once
// Reads the text of a sequential file field by field, as the period's readers did. Blanks and
// line ends in front of a field are skipped (so an empty line is no field: an empty field is
// written "" or between two commas). A field ends at a comma or a line end; an unquoted field
// loses its trailing blanks; a quoted one runs to its closing quote (or the line end), keeps
// blanks and commas, and the rest up to the next comma or line end is dropped. A line ends with
// CR LF, a lone LF or a lone CR; a Ctrl-Z (the DOS end-of-file mark) ends the text.
//
// The reader reports what it finds and never throws: the file table turns a missing field into
// its run-time error, the course tool into a fault.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kw::runtime {

/// The most bytes a line of a text file may hold: a longer line is bad data at its line, so
/// that memory stays bounded on a file that never ends its line.
inline constexpr std::size_t kMostLineBytes = 64 * 1024;
inline constexpr char kOverlongLine[] = "line longer than 64 KiB";

/// The line (from 1) of the first line of the text `data` longer than `kMostLineBytes`, counted
/// as the reader counts lines up to the end-of-file mark; nothing when every line fits.
std::optional<int> overlong_line(std::string_view data);

/// One field and the line it began on (from 1).
struct Field {
  std::string text;
  int line = 1;

  bool operator==(const Field&) const = default;
};

class FieldReader {
 public:
  /// Reads over the bytes of a whole file.
  explicit FieldReader(std::string data = {});

  /// True when no field is left: only blanks and line ends remain, so a final line end after
  /// the last field does not count as data.
  bool at_end() const;
  /// The next field, or nothing at the end (the blanks and line ends before it are passed).
  std::optional<Field> next();
  /// The rest of the line the reader stands in, quotes and commas included, or nothing when
  /// no byte is left.
  std::optional<std::string> next_line();
  /// The line the reader stands on (from 1).
  int line() const { return line_; }
  /// The line the next field begins on.
  int next_field_line() const;

 private:
  void skip_line_end();

  std::string data_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace kw::runtime
