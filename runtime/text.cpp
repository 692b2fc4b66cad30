/*
 * Converts between numbers and text, and cuts, fills and aligns byte strings. Arguments are
 * checked before they are used: a bad length, position or character code throws a `RuntimeError`
 * for an illegal function call, a number outside its range one for overflow. The simpler functions
 * rest on others here, blanks on `copies` and the console form on `str`, and so share their checks
 * and sign place.
 */
#include "runtime/text.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rounding.h"
#include "platform/translation.h"
#include "runtime/errors.h"

namespace kw::runtime {
namespace {

// `message` is marked with N_(): it is translated only when it is thrown.
[[noreturn]] void fail(int number, const char* message) {
  throw RuntimeError{number, {}, 0, _(message)};
}

void require(bool ok, const char* what) {
  if (!ok) fail(kIllegalFunctionCall, what);
}

}  // namespace

std::string str(long value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

double val(std::string_view text) {
  // Blanks are dropped wherever they stand, as the period's VAL did ("1 2" is 12).
  std::string number;
  bool point = false;
  for (char c : text) {
    if (c == ' ') continue;
    // A sign counts only while nothing has been collected, so "3-4" stops at the minus and gives
    // 3.
    bool sign = (c == '-' || c == '+') && number.empty();
    bool digit = c >= '0' && c <= '9';
    bool first_point = c == '.' && !point;
    if (!sign && !digit && !first_point) break;
    point = point || c == '.';
    number += c;
  }
  // Only a sign, digits and one point get this far, so `strtod` never sees an exponent: "1e3" is
  // 1. With no digits collected it returns 0.
  return std::strtod(number.c_str(), nullptr);
}

i16 to_int16(double value) {
  // What rounds (a half away from zero) into the 16 bits, and never NaN.
  if (!(value > -32768.5 && value < 32767.5)) fail(kOverflow, N_("number out of range"));
  // The range test has to come first: 32767.5 would round to 32768, which does not fit, while
  // 32767.4 passes and gives 32767.
  return static_cast<i16>(platform::rounded(value));
}

long floor_int(double value) {
  return platform::floored(value);
}

std::string chr(int code) {
  require(code >= 0 && code <= 255, N_("character code out of range"));
  return std::string(1, static_cast<char>(code));
}

std::string hex(long value) {
  // Negative 16-bit values show as their two's complement, as on the period's machines.
  if (value < -32768 || value > 65535) fail(kOverflow, N_("number out of range"));
  unsigned long word = value < 0 ? value + 65536 : value;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // The body runs at least once, so 0 gives "0". Digits come out lowest first and are put in
  // front: 986 leaves 10, 13 and 3, which reads "3DA".
  do {
    text.insert(text.begin(), kDigits[word % 16]);
    word /= 16;
  } while (word != 0);
  return text;
}

std::string left(std::string_view text, long n) {
  // Cast to an unsigned size, a negative length would become a huge one and return the whole text.
  require(n >= 0, N_("negative length"));
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string right(std::string_view text, long n) {
  require(n >= 0, N_("negative length"));
  // Limiting the count to the size keeps the subtraction below from wrapping around.
  std::size_t count = std::min(text.size(), static_cast<std::size_t>(n));
  return std::string(text.substr(text.size() - count));
}

std::string mid(std::string_view text, long start, long count) {
  require(start >= 1, "start position below 1");
  std::size_t from = static_cast<std::size_t>(start - 1);
  // `substr` throws when its start lies beyond the end; a start past the text gives an empty text
  // instead.
  if (from >= text.size()) return {};
  return std::string(
      text.substr(from, count < 0 ? std::string_view::npos : static_cast<std::size_t>(count)));
}

std::string space(long n) {
  return copies(n, ' ');
}

std::string copies(long n, int code) {
  require(n >= 0, N_("negative count"));
  require(code >= 0 && code <= 255, N_("character code out of range"));
  return std::string(static_cast<std::size_t>(n), static_cast<char>(code));
}

std::string picture(std::string_view hashes, long value) {
  std::string digits = std::to_string(value);
  // The minus sign takes up a place too: -12 needs three, so in "##" it becomes "%-12". Past this
  // line the subtraction cannot go below zero.
  if (digits.size() > hashes.size()) return "%" + digits;
  return std::string(hashes.size() - digits.size(), ' ') + digits;
}

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only the ASCII capitals change; bytes from 128 up, accented letters among them, stay as they
    // are whatever the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string print_number(long value) {
  return str(value) + " ";
}

}  // namespace kw::runtime
