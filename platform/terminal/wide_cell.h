#pragma once
// The characters the terminal draws for a cell of the 40-column mode.

#include <array>
#include <cstdint>

namespace kw::platform {

/// In 40-column mode a cell takes two terminal columns: the codes drawn in the left and the
/// right one. Lines and blocks that reach the right edge of the cell go on through the right
/// column (a horizontal line, a block), the half blocks fill their own column, and everything
/// else leaves the right column blank.
std::array<std::uint8_t, 2> wide_cell(std::uint8_t code);

}  // namespace kw::platform
