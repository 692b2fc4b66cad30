#pragma once
// The display adapter of the emulated PC: display memory as real bytes, the video mode, the
// cursor and its shape, the border colour. What the screen shows is derived from memory and
// mode, so a text that runs on past the end of a row shows at the start of the next one.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/screen_image.h"

namespace kw::platform {

class Display {
 public:
  static constexpr std::uint32_t kColourBase = 0xB8000;  ///< physical start of B800:0000
  static constexpr std::uint32_t kColourSize = 0x4000;   ///< 16 KiB on the colour adapter
  static constexpr std::uint32_t kMonoBase = 0xB0000;    ///< physical start of B000:0000
  static constexpr std::uint32_t kMonoSize = 0x1000;     ///< 4 KiB on the monochrome adapter
  static constexpr int kRows = ScreenImage::kRows;

  /// `bios_data` is the BIOS data area (0040:0000, 256 bytes): the display keeps the mode, the
  /// columns, the cursor and its shape there as the firmware does, and its own copy as the
  /// adapter's registers do. The display starts in mode 7 (monochrome) or 3 (colour).
  Display(bool mono_adapter, std::uint8_t* bios_data);

  /// A byte of display memory at physical address `address`, or nothing outside it.
  std::optional<std::uint8_t> read(std::uint32_t address) const;
  /// Stores a byte of display memory; false when `address` is not display memory.
  bool write(std::uint32_t address, std::uint8_t value);

  /// Sets the video mode (0..7; others are ignored), clears the page and homes the cursor. The
  /// monochrome adapter knows only mode 7: as the PC's firmware does, it sets 7 for any mode.
  void set_mode(int mode);
  int mode() const { return mode_; }
  /// 40 or 80, from the video mode.
  int cols() const { return cols_; }

  /// Moves the cursor (from 0; kept as given up to 255, also beyond the last column).
  void set_cursor(int row, int col);
  /// The cursor row, from 0.
  int cursor_row() const { return cursor_row_; }
  /// The cursor column, from 0.
  int cursor_col() const { return cursor_col_; }
  /// The cursor's first and last scan line; a top with bit 5 set hides the cursor.
  void set_shape(std::uint8_t top, std::uint8_t bottom);
  /// The cursor's first scan line.
  std::uint8_t shape_top() const { return shape_top_; }
  /// The cursor's last scan line.
  std::uint8_t shape_bottom() const { return shape_bottom_; }
  /// The border colour (its low 4 bits).
  void set_border(std::uint8_t colour);

  /// Stores `count` cells from the cursor on (running on into the next rows of memory, up to
  /// its end), without moving the cursor. Without `attr` each cell keeps its attribute.
  void write_at_cursor(std::uint8_t ch, std::optional<std::uint8_t> attr, int count = 1);
  /// Teletype output: a character at the cursor, which then moves on, wrapping at the last
  /// column and scrolling at the bottom; 8 steps back, 10 moves down, 13 to column 0, 7 does
  /// nothing here (the caller rings the bell). Scrolling fills the new row with `fill_attr`.
  void teletype(std::uint8_t ch, std::optional<std::uint8_t> attr, std::uint8_t fill_attr);
  /// Blanks the cells of the page from the cursor's cell to the end in `attr`.
  void clear_from_cursor(std::uint8_t attr);
  /// Blanks the whole page in `attr`; the cursor stays.
  void clear(std::uint8_t attr);

  /// What the screen shows now.
  ScreenImage image() const;
  /// What the screen shows now, into `image`, whose cells keep their room when it suffices.
  void image_into(ScreenImage& image) const;
  /// True once after anything visible changed.
  bool take_changed();

 private:
  std::uint8_t* memory() { return mono_ ? mono_memory_.data() : colour_memory_.data(); }
  const std::uint8_t* memory() const { return mono_ ? mono_memory_.data() : colour_memory_.data(); }
  std::uint32_t memory_size() const { return mono_ ? kMonoSize : kColourSize; }
  int page_cells() const { return kRows * cols_; }
  void fill(int from_cell, int to_cell, std::uint8_t attr);
  void line_feed(std::uint8_t fill_attr);

  bool mono_;
  std::uint8_t* bios_;
  std::array<std::uint8_t, kColourSize> colour_memory_{};
  std::array<std::uint8_t, kMonoSize> mono_memory_{};
  int mode_ = 3;
  int cols_ = 80;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  std::uint8_t shape_top_ = 6;
  std::uint8_t shape_bottom_ = 7;
  std::uint8_t border_ = 0;
  bool changed_ = true;
};

}  // namespace kw::platform
