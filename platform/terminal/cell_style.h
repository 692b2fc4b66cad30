#pragma once
// How an attribute byte of the emulated display looks in the terminal: the colours (as terminal
// colour numbers) and the character attributes, for the colour and the monochrome adapter.

#include <cstdint>

namespace kw::platform {

/// The terminal's look of one attribute byte.
struct CellStyle {
  int fg = 7;              ///< terminal colour number of the character (0..15)
  int bg = 0;              ///< terminal colour number of the background (0..7)
  bool bold = false;       ///< intensity where the terminal has no bright colours
  bool blink = false;      ///< attribute bit 7
  bool underline = false;  ///< monochrome underline
  bool reverse = false;    ///< monochrome inverse
  bool hidden = false;     ///< the character does not show (monochrome attribute 0)
  bool operator==(const CellStyle&) const = default;
};

/// The terminal colour of a PC colour 0..15 (PC 1 blue is terminal colour 4, PC 4 red is 1;
/// the bright colours 8..15 follow the same order).
int terminal_colour(int pc_colour);

/// The style of `attr`. On the colour adapter bits 0-3 are the foreground, 4-6 the background
/// and 7 blink; `sixteen_colours` tells whether the terminal shows bright foregrounds as
/// colours 8..15 (else as bold). On the monochrome adapter (`mono`) the attribute chooses
/// normal, bright, inverse, underlined or hidden text in the terminal's two colours.
CellStyle cell_style(std::uint8_t attr, bool mono, bool sixteen_colours);

}  // namespace kw::platform
