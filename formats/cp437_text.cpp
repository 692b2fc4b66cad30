/*
 * Decodes UTF-8 one character at a time and maps it to code page 437. The three public functions
 * share decode_at and step on by the length it gives, which is at least 1, so their loops end.
 * They differ on a fault: two give up, the third shows "?" and goes on.
 */
#include "formats/cp437_text.h"

#include "platform/screen_image.h"
#include "platform/translation.h"

namespace kw::formats {
namespace {

/// One character of UTF-8 text.
struct Decoded {
  char32_t point = 0;
  std::size_t length = 1;  // its bytes in the text
  bool valid = false;      // false: the byte at its start breaks the UTF-8 (length 1)
};

/// The character that starts at `text[at]`.
Decoded decode_at(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // How many bytes follow the lead byte; 4 marks a byte that cannot start a character.
  const std::size_t extra = lead < 0x80                   ? 0
                            : lead >= 0xC2 && lead < 0xE0 ? 1
                            : lead >= 0xE0 && lead < 0xF0 ? 2
                            : lead >= 0xF0 && lead < 0xF5 ? 3
                                                          : 4;
  // A sequence cut off by the end of the text is bad for one byte only, so "\xE2\x82" at the end
  // counts as two faults.
  if (extra == 4 || at + extra >= text.size()) return {lead, 1, extra == 0};
  // Keeps the lead byte's own bits: for C3 A9, C3 gives 3, and 3 << 6 | 0x29 is E9, "é".
  char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    // Length 1 lets the byte that broke the sequence be read again as a character of its own.
    if ((next & 0xC0) != 0x80) return {lead, 1, false};
    point = point << 6 | (next & 0x3F);
  }
  return {point, extra + 1, true};
}

int cp437_code(char32_t point) {
  return point < 0x80 ? static_cast<int>(point) : platform::unicode_to_cp437(point);
}

}  // namespace

std::optional<std::vector<char32_t>> utf8_code_points(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const Decoded next = decode_at(text, i);
    if (!next.valid) return std::nullopt;
    points.push_back(next.point);
    i += next.length;
  }
  return points;
}

std::optional<std::string> utf8_to_cp437(std::string_view text, std::string& bad) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const Decoded next = decode_at(text, i);
    if (!next.valid) {
      bad = _("a byte that is not UTF-8");
      return std::nullopt;
    }
    const int code = cp437_code(next.point);
    if (code < 0) {
      bad = "\"" + std::string(text.substr(i, next.length)) + "\"";
      return std::nullopt;
    }
    out += static_cast<char>(code);
    i += next.length;
  }
  return out;
}

std::string shown_in_cp437(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const Decoded next = decode_at(text, i);
    const int code = next.valid ? cp437_code(next.point) : -1;
    // The -1 of a fault is also below 32, so one test covers faults and control characters.
    out += code < 32 || code == 127 ? '?' : static_cast<char>(code);
    i += next.length;
  }
  return out;
}

}  // namespace kw::formats
