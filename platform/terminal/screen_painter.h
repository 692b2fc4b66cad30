#pragma once
// Draws the emulated screen into the terminal through ncurses, writing only the cells that
// changed since the last drawing.

#include <array>
#include <optional>
#include <string>

#include "platform/screen_image.h"

namespace kw::platform {

class ScreenPainter {
 public:
  static constexpr int kMinColumns = 80;  ///< the terminal size the screen needs
  static constexpr int kMinRows = ScreenImage::kRows;

  /// Sets up the colour pairs of the current ncurses screen (when the terminal has colours).
  ScreenPainter();

  /// Brings the terminal up to `image` and refreshes it. A terminal smaller than 80 by 25
  /// shows a short notice instead, until it is large enough again.
  void paint(const ScreenImage& image);
  /// The terminal lost what it showed (it was resized): the next paint draws everything.
  void invalidate();

 private:
  void put_cell(const ScreenImage& image, int row, int col);
  void show_notice();
  void place_cursor(const ScreenImage& image);

  std::array<std::string, 256> glyphs_;  ///< UTF-8 glyph of every code
  bool colour_ = false;                  ///< the terminal has enough colours and pairs
  int fg_count_ = 8;                     ///< 16 when bright foregrounds are colours 8..15
  std::optional<ScreenImage> drawn_;     ///< what the terminal shows, when it shows an image
  bool notice_ = false;                  ///< the too-small notice is showing
  int cursor_mode_ = -1;                 ///< last value given to curs_set
};

}  // namespace kw::platform
