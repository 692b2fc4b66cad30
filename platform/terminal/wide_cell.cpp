#include "platform/terminal/wide_cell.h"

#include <string_view>

namespace kw::platform {
namespace {

constexpr std::uint8_t kSingleHorizontal = 196;  // ─
constexpr std::uint8_t kDoubleHorizontal = 205;  // ═
constexpr std::uint8_t kFullBlock = 219;         // █
constexpr std::uint8_t kLeftHalfBlock = 221;     // ▌
constexpr std::uint8_t kRightHalfBlock = 222;    // ▐

/// Box pieces with a single line leaving to the right: └ ┴ ┬ ├ ─ ┼ ╟ ╨ ╥ ╙ ╓ ╫ ┌
constexpr std::string_view kSingleRight = "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xD0\xD2\xD3\xD6\xD7\xDA";
/// Box pieces with a double line leaving to the right: ╞ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧ ╤ ╘ ╒ ╪
constexpr std::string_view kDoubleRight = "\xC6\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD4\xD5\xD8";
/// Shades and blocks as wide as the cell: ░ ▒ ▓ █ ▄ ▀
constexpr std::string_view kFullWidth = "\xB0\xB1\xB2\xDB\xDC\xDF";

bool among(std::string_view codes, std::uint8_t code) {
  return codes.find(char(code)) != std::string_view::npos;
}

}  // namespace

std::array<std::uint8_t, 2> wide_cell(std::uint8_t code) {
  if (among(kSingleRight, code)) return {code, kSingleHorizontal};
  if (among(kDoubleRight, code)) return {code, kDoubleHorizontal};
  if (among(kFullWidth, code)) return {code, code};
  if (code == kLeftHalfBlock) return {kFullBlock, ' '};
  if (code == kRightHalfBlock) return {' ', kFullBlock};
  return {code, ' '};
}

}  // namespace kw::platform
