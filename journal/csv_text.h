#pragma once
// The CSV text of the files kept beside the journal (the journal, the record of keys): how a
// text field is written so that a spreadsheet opens it as text, and how a line is read back a
// field at a time.

#include <string>
#include <string_view>

namespace kw::journal {

/// Appends `text` to `line` as one CSV field: NUL bytes as blanks; a text that a spreadsheet
/// would take for a formula (beginning with =, +, -, @ or a tab) behind a guarding ' (as is one
/// beginning with ' and one of these, or ''); quoted where it holds a comma, a quote, a line end
/// or a leading or trailing blank.
void append_text_field(std::string& line, std::string_view text);

/// A text field as read, its guard taken off.
std::string_view unguarded(std::string_view field);

/// True when `text` is a whole number from `low` to `high` in decimal digits (a leading - for a
/// negative one), which it puts in `value`.
/// Inline: a line of keys.csv holds four of them a key.
inline bool whole_field(std::string_view text, long& value, long low, long high) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Digits one by one: the fields are short, and 18 digits cannot overflow.
  if (text.empty() || text.size() > 18) return false;
  long magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  value = negative ? -magnitude : magnitude;
  return value >= low && value <= high;
}

/// Reads the fields of one CSV line (without its line end) from left to right.
class CsvFields {
 public:
  explicit CsvFields(std::string_view line) : line_(line) {}
  /// The next field in `field` (a view of the line, or of this reader's copy of a quoted
  /// field, valid until the next call); false when no field is left or the line is damaged
  /// there (a quote inside an unquoted field, a quoted field not closed or followed by anything
  /// but a comma): see `damaged`.
  bool next(std::string_view& field) {
    if (done_) return false;
    if (pos_ < line_.size() && line_[pos_] == '"') return next_quoted(field);
    // Fields are short: one pass over the field for its end and a stray quote.
    std::size_t end = pos_;
    for (; end < line_.size() && line_[end] != ','; ++end) {
      if (line_[end] == '"') {
        done_ = damaged_ = true;
        return false;
      }
    }
    field = line_.substr(pos_, end - pos_);
    pos_ = end + 1;  // past the comma
    done_ = end >= line_.size();
    return true;
  }
  /// True once `next` met damage.
  bool damaged() const { return damaged_; }

 private:
  bool next_quoted(std::string_view& field);

  std::string_view line_;
  std::size_t pos_ = 0;
  bool done_ = false;
  bool damaged_ = false;
  std::string unquoted_;
};

}  // namespace kw::journal
