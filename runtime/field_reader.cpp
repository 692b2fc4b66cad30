/*
 * Splits text into fields or raw lines while counting lines. The text is cut once at the
 * end-of-file mark; `next` and `next_line` then advance the same `pos_` and `line_`, so calls of
 * the two can be mixed, while `at_end` and `next_field_line` only look ahead. Both moving methods
 * pass line ends through `skip_line_end`, which keeps the line count in step with the position.
 */
#include "runtime/field_reader.h"

#include <utility>

namespace kw::runtime {
namespace {

constexpr char kEndOfFileMark = 0x1A;  // DOS text files may end with Ctrl-Z

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

bool is_blank_or_line_end(char c) {
  return c == ' ' || is_line_end(c);
}

bool ends_field(char c) {
  return c == ',' || is_line_end(c);
}

}  // namespace

std::optional<int> overlong_line(std::string_view data) {
  int line = 1;
  std::size_t length = 0;
  for (std::size_t i = 0; i < data.size() && data[i] != kEndOfFileMark; ++i) {
    if (!is_line_end(data[i])) {
      if (++length > kMostLineBytes) return line;
      continue;
    }
    if (!(data[i] == '\n' && i > 0 && data[i - 1] == '\r')) ++line;  // CR LF ends one line
    length = 0;
  }
  return std::nullopt;
}

FieldReader::FieldReader(std::string data) : data_(std::move(data)) {
  if (std::size_t mark = data_.find(kEndOfFileMark); mark != std::string::npos) data_.resize(mark);
}

// The caller must stand on a CR or LF, since the first byte is read without a bounds check.
void FieldReader::skip_line_end() {
  // CR LF, a lone LF or a lone CR ends a line.
  if (data_[pos_++] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  ++line_;
}

bool FieldReader::at_end() const {
  return data_.find_first_not_of(" \r\n", pos_) == std::string::npos;
}

int FieldReader::next_field_line() const {
  int line = line_;
  for (std::size_t i = pos_; i < data_.size() && is_blank_or_line_end(data_[i]); ++i) {
    // A CR followed by LF is not counted, but its LF is: CR LF adds one line, CR CR adds two.
    if (data_[i] == '\n' || (data_[i] == '\r' && (i + 1 == data_.size() || data_[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

std::optional<Field> FieldReader::next() {
  while (pos_ < data_.size() && is_blank_or_line_end(data_[pos_])) {
    if (data_[pos_] == ' ') {
      ++pos_;
    } else {
      skip_line_end();
    }
  }
  if (pos_ >= data_.size()) return std::nullopt;
  Field field{"", line_};
  if (data_[pos_] == '"') {
    // Line ends are searched for too, so a missing closing quote cannot swallow the following
    // lines: `"ab` before a line end gives `ab`.
    std::size_t close = data_.find_first_of("\"\r\n", ++pos_);
    if (close == std::string::npos) close = data_.size();
    field.text = data_.substr(pos_, close - pos_);
    pos_ = close;
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
    while (pos_ < data_.size() && !ends_field(data_[pos_])) ++pos_;
  } else {
    std::size_t start = pos_;
    while (pos_ < data_.size() && !ends_field(data_[pos_])) ++pos_;
    field.text = data_.substr(start, pos_ - start);
    field.text.erase(field.text.find_last_not_of(' ') + 1);
  }
  // One separator is consumed with the field. So `a,,b` gives an empty field in the middle, but
  // after `a,` at a line end the next call skips on to the following line.
  if (pos_ < data_.size()) {
    if (data_[pos_] == ',') {
      ++pos_;
    } else {
      skip_line_end();
    }
  }
  return field;
}

std::optional<std::string> FieldReader::next_line() {
  if (pos_ >= data_.size()) return std::nullopt;
  std::size_t start = pos_;
  while (pos_ < data_.size() && !is_line_end(data_[pos_])) ++pos_;
  std::string text = data_.substr(start, pos_ - start);
  if (pos_ < data_.size()) skip_line_end();
  return text;
}

}  // namespace kw::runtime
