#pragma once
// The characters the terminal draws for code page 437 codes.

#include <array>
#include <cstdint>

namespace kw::platform {

/// The Unicode glyph of every code page 437 code (0 and 255 a blank), indexed by code.
std::array<char32_t, 256> cp437_glyphs();

/// In 40-column mode a cell takes two terminal columns: the codes drawn in the left and the
/// right one. Lines and blocks that reach the right edge of the cell go on through the right
/// column (a horizontal line, a block), the half blocks fill their own column, and everything
/// else leaves the right column blank.
std::array<std::uint8_t, 2> wide_cell(std::uint8_t code);

}  // namespace kw::platform
