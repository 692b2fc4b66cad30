#pragma once
// What the emulated display shows at one moment: a value that tests compare whole and that the
// terminal host draws.

#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/place.h"

namespace kw::platform {

/// One text cell: a code page 437 character and its attribute byte.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  auto operator<=>(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2 && std::has_unique_object_representations_v<Cell>,
              "a cell is its two bytes, as display memory holds it");

/// Whether the `count` cells from `a` and from `b` are the same, compared as bytes.
inline bool same_cells(const Cell* a, const Cell* b, std::size_t count) {
  return std::memcmp(a, b, count * sizeof(Cell)) == 0;
}

/// The visible page of the display: 25 rows of 40 or 80 cells, the cursor and the border.
struct ScreenImage {
  static constexpr int kRows = 25;
  int cols = 80;               ///< 40 or 80, from the video mode
  bool mono = false;           ///< true on the monochrome adapter (attributes mean mono styles)
  std::vector<Cell> cells;     ///< kRows * cols cells, row by row
  int cursor_row = 0;          ///< counted from 0
  int cursor_col = 0;          ///< counted from 0; may stand beyond the last column
  bool cursor_visible = true;  ///< false when the cursor shape hides it
  std::uint8_t border = 0;     ///< border colour 0..15

  /// The cell at (`row`, `col`), both counted from 0.
  const Cell& at(int row, int col) const { return cells[row * cols + col]; }
  /// The cell at `place`, counted from 1.
  const Cell& at(Place1 place) const { return at(place.row - 1, place.col - 1); }
  /// Where the cursor stands, counted from 1.
  Place1 cursor() const { return {cursor_row + 1, cursor_col + 1}; }
  /// Row `row` (from 0) as UTF-8 text, every cell by its code page 437 glyph.
  std::string row_text(int row) const;
  /// All rows joined with line ends (none after the last), trailing blanks of each row removed.
  std::string text() const;
  bool operator==(const ScreenImage&) const = default;
};

/// The Unicode glyph of a code page 437 code as UTF-8 (0 and 255 show as a blank).
std::string cp437_to_utf8(std::uint8_t code);
/// The code page 437 code of a Unicode code point, or -1 when it has none.
int unicode_to_cp437(char32_t code_point);

}  // namespace kw::platform
