#include "platform/terminal/glyphs.h"

#include <string>

#include "platform/screen_image.h"

namespace kw::platform {
namespace {

/// The first code point of a UTF-8 text (cp437_to_utf8 gives one glyph of up to three bytes).
char32_t first_code_point(const std::string& utf8) {
  const auto byte = [&](std::size_t i) { return char32_t(std::uint8_t(utf8[i])); };
  if (utf8.empty()) return U' ';
  if (byte(0) < 0x80) return byte(0);
  if (byte(0) < 0xE0 && utf8.size() >= 2) return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
  if (byte(0) < 0xF0 && utf8.size() >= 3) {
    return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  }
  return U' ';
}

constexpr std::uint8_t kSingleHorizontal = 196;  // ─
constexpr std::uint8_t kDoubleHorizontal = 205;  // ═
constexpr std::uint8_t kFullBlock = 219;         // █

}  // namespace

std::array<char32_t, 256> cp437_glyphs() {
  std::array<char32_t, 256> glyphs{};
  for (int code = 0; code < 256; ++code) glyphs[code] = first_code_point(cp437_to_utf8(code));
  return glyphs;
}

std::array<std::uint8_t, 2> wide_cell(std::uint8_t code) {
  switch (code) {
    // Box pieces with a single line leaving to the right: └ ┴ ┬ ├ ─ ┼ ╟ ╨ ╥ ╙ ╓ ╫ ┌
    case 192: case 193: case 194: case 195: case 196: case 197: case 199:
    case 208: case 210: case 211: case 214: case 215: case 218:
      return {code, kSingleHorizontal};
    // Box pieces with a double line leaving to the right: ╞ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧ ╤ ╘ ╒ ╪
    case 198: case 200: case 201: case 202: case 203: case 204: case 205:
    case 206: case 207: case 209: case 212: case 213: case 216:
      return {code, kDoubleHorizontal};
    // Shades and blocks as wide as the cell: ░ ▒ ▓ █ ▄ ▀
    case 176: case 177: case 178: case 219: case 220: case 223:
      return {code, code};
    case 221:  // ▌ the left half of the cell
      return {kFullBlock, ' '};
    case 222:  // ▐ the right half of the cell
      return {' ', kFullBlock};
    default:
      return {code, ' '};
  }
}

}  // namespace kw::platform
