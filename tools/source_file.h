#pragma once
// The readable sources of a course: lines of the form "key: value", with "#" comments and blank
// lines ignored, in UTF-8. A value is trimmed; double quotes around it keep blanks at its ends;
// "{205}" stands for the character of code 205 (code page 437). Fields of a value are separated by
// "|"; numbers are written "name=value".

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/faults.h"

namespace kw::tools {

/// One "key: value" line of a source.
struct SourceLine {
  int line = 1;
  std::string key;
  std::string value;  ///< as written after the colon, untrimmed
};

/// Numbers of a source line written as "name=value" tokens, taken one by one by name.
class NamedNumbers {
 public:
  /// The value of `name`, or `fallback` when it is not given.
  int get(const std::string& name, int fallback = 0);
  /// Tokens that no `get` asked for.
  std::vector<std::string> unused() const;

 private:
  friend class Source;
  std::map<std::string, int> values_;
  std::map<std::string, bool> used_;
};

class Source {
 public:
  /// Reads the source file `path`; lines that are not "key: value" are recorded as faults.
  Source(const std::filesystem::path& path, Faults& faults);

  /// The file name shown in faults (the path as given).
  const std::string& name() const { return name_; }
  /// The "key: value" lines in file order.
  const std::vector<SourceLine>& lines() const { return lines_; }
  /// Records a fault at `line` of this source. A source that could not be read has that one
  /// fault: what it then lacks is not reported as well.
  void fault(int line, const std::string& message) const {
    if (read_) faults_.add(name_, line, message);
  }
  /// Records a warning at `line` of this source (none for a source that could not be read).
  void warn(int line, const std::string& message) const {
    if (read_) faults_.warn(name_, line, message);
  }

  /// The text of a value or field as the programs show it: trimmed, unquoted, turned from
  /// UTF-8 into code page 437 (a character the code page lacks is a fault), "{NNN}" decoded.
  std::string text(const SourceLine& at, const std::string& raw) const;
  /// The text of a value or field trimmed and unquoted, still in UTF-8.
  std::string unicode_text(const std::string& raw) const;
  /// The "|"-separated fields of a line's value, each still raw; `count` of them or a fault.
  std::vector<std::string> fields(const SourceLine& at, std::size_t count) const;
  /// The "name=value" numbers of a raw field; a token that is not one is a fault.
  NamedNumbers numbers(const SourceLine& at, const std::string& raw) const;
  /// A value that must be one whole number.
  int number(const SourceLine& at, const std::string& raw) const;
  /// Reports the tokens of `numbers` that no field of `at` uses.
  void report_unused(const SourceLine& at, const NamedNumbers& numbers) const;

 private:
  std::string name_;
  std::vector<SourceLine> lines_;
  Faults& faults_;
  bool read_ = false;  ///< the file could be read
};

/// The words of `text`, as blanks (spaces, tabs, line ends) part them.
std::vector<std::string> tokens_of(std::string_view text);

/// A fault of the source at `at` when `text` cannot be written as one quoted field of a
/// sequential course file (it holds a double quote or a line end).
void check_quotable(const Source& source, const SourceLine& at, const std::string& text);
/// A text written as one quoted field of a sequential course file; a double quote or a line end
/// inside cannot be written and is a fault of the source at `at`.
std::string quoted(const Source& source, const SourceLine& at, const std::string& text);
/// As `quoted`, the line of that one field.
std::string quoted_line(const Source& source, const SourceLine& at, const std::string& text);

}  // namespace kw::tools
