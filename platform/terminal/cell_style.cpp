#include "platform/terminal/cell_style.h"

#include <array>

namespace kw::platform {
namespace {

/// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) in terminal
/// colour numbers (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> kTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kLightGrey = 7;
constexpr int kBright = 8;

}  // namespace

int terminal_colour(int pc_colour) {
  return kTerminalColour[pc_colour & 7] + (pc_colour & kBright);
}

CellStyle cell_style(std::uint8_t attr, bool mono, bool sixteen_colours) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 7;
  const bool bright = (attr & kBright) != 0;
  CellStyle style;
  style.blink = (attr & 0x80) != 0;
  if (mono) {
    // The monochrome adapter knows a few looks: no foreground on no background hides the
    // character, a full background inverts, foreground 1 underlines; intensity brightens.
    style.fg = kLightGrey;
    style.hidden = (fg & 7) == 0 && bg == 0;
    style.reverse = bg == 7 && (fg & 7) != 7;
    style.underline = (fg & 7) == 1 && !style.reverse;
    if (bright) {
      style.fg = sixteen_colours ? kLightGrey + kBright : kLightGrey;
      style.bold = !sixteen_colours;
    }
    return style;
  }
  style.bg = terminal_colour(bg);
  if (sixteen_colours) {
    style.fg = terminal_colour(fg);
  } else {
    style.fg = terminal_colour(fg & 7);
    style.bold = bright;
  }
  return style;
}

}  // namespace kw::platform
