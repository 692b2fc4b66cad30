/*
 * Skips leading blanks, takes at most one sign and a run of digits, and refuses the text unless
 * nothing but blanks follows.
 */
#include "formats/whole_number.h"

#include <cctype>

namespace kw::formats {

std::optional<long> whole_number(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  std::size_t digits = i;
  long value = 0;
  // The bound keeps value at 9999999 or less; a digit left over makes the check below refuse the
  // text.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1000000) {
    value = value * 10 + (text[i++] - '0');
  }
  if (i == digits || text.find_first_not_of(' ', i) != std::string::npos) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace kw::formats
