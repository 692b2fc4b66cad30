/*
 * Cuts the bytes of a file into fields, each with the line it began on. Every call of next() skips
 * blanks and line ends, takes one quoted or unquoted field and then consumes at most one
 * separator, so the following call starts just behind it.
 */
#include "tools/field_reader.h"

#include <cctype>

namespace kw::tools {
namespace {

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}
bool ends_field(char c) {
  return c == ',' || is_line_end(c);
}

}  // namespace

FieldReader::FieldReader(std::string data) : data_(std::move(data)) {
  data_ = data_.substr(0, data_.find('\x1a'));
}

void FieldReader::skip_line_end() {
  // Must be called on a line end character; "\r\n" counts as one line, not two.
  if (data_[pos_++] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  ++line_;
}

bool FieldReader::at_end() const {
  return data_.find_first_not_of(" \r\n", pos_) == std::string::npos;
}

std::optional<Field> FieldReader::next() {
  while (pos_ < data_.size() && (data_[pos_] == ' ' || is_line_end(data_[pos_]))) {
    if (data_[pos_] == ' ') {
      ++pos_;
    } else {
      skip_line_end();
    }
  }
  if (pos_ >= data_.size()) return std::nullopt;
  Field field{"", line_, data_[pos_] == '"'};
  if (field.quoted) {
    std::size_t close = data_.find_first_of("\"\r\n", ++pos_);
    if (close == std::string::npos) close = data_.size();
    field.text = data_.substr(pos_, close - pos_);
    pos_ = close;
    // A quoted field left open ends at the line end, so there may be no quote to step over.
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
    while (pos_ < data_.size() && !ends_field(data_[pos_])) ++pos_;
  } else {
    std::size_t start = pos_;
    while (pos_ < data_.size() && !ends_field(data_[pos_])) ++pos_;
    field.text = data_.substr(start, pos_ - start);
    field.text.erase(field.text.find_last_not_of(' ') + 1);
  }
  // Taking just one comma keeps empty fields: "a,,b" gives "a", "" and "b".
  if (pos_ < data_.size()) {
    if (data_[pos_] == ',') {
      ++pos_;
    } else {
      skip_line_end();
    }
  }
  return field;
}

std::optional<long> whole_number(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  std::size_t digits = i;
  long value = 0;
  // The limit keeps value from overflowing: 9999999 still passes, but an eighth digit after it is
  // left over and the text is refused below.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1000000) {
    value = value * 10 + (text[i++] - '0');
  }
  if (i == digits || text.find_first_not_of(' ', i) != std::string::npos) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace kw::tools
