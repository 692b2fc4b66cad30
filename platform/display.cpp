#include "platform/display.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kw::platform {

namespace {

// Places in the BIOS data area (offsets in segment 0040h) that hold the video state.
constexpr int kBiosMode = 0x49;         // current video mode
constexpr int kBiosColumns = 0x4A;      // word: columns of the screen
constexpr int kBiosCursor = 0x50;       // page 0 cursor: column, then row
constexpr int kBiosCursorShape = 0x60;  // last scan line, then first scan line

// Modes 0 and 1 are 40-column text, 2 and 3 80-column text, 7 monochrome 80-column text; the
// graphics modes 4, 5 (320 dots) and 6 (640 dots) are taken as 40- and 80-column text.
int mode_columns(int mode) {
  return mode == 0 || mode == 1 || mode == 4 || mode == 5 ? 40 : 80;
}

}  // namespace

Display::Display(bool mono_adapter, std::uint8_t* bios_data)
    : mono_(mono_adapter), bios_(bios_data) {
  set_mode(mono_ ? 7 : 3);
  set_shape(mono_ ? 11 : 6, mono_ ? 12 : 7);
}

std::optional<std::uint8_t> Display::read(std::uint32_t address) const {
  if (address >= kColourBase && address < kColourBase + kColourSize) {
    return colour_memory_[address - kColourBase];
  }
  if (address >= kMonoBase && address < kMonoBase + kMonoSize) {
    return mono_memory_[address - kMonoBase];
  }
  return {};
}

bool Display::write(std::uint32_t address, std::uint8_t value) {
  const bool colour = address >= kColourBase && address < kColourBase + kColourSize;
  const bool mono = address >= kMonoBase && address < kMonoBase + kMonoSize;
  if (colour) colour_memory_[address - kColourBase] = value;
  if (mono) mono_memory_[address - kMonoBase] = value;
  changed_ |= (colour && !mono_) || (mono && mono_);
  return colour || mono;
}

void Display::set_mode(int mode) {
  if (mode < 0 || mode > 7) return;
  mode_ = mono_ ? 7 : mode;
  cols_ = mode_columns(mode_);
  bios_[kBiosMode] = static_cast<std::uint8_t>(mode_);
  bios_[kBiosColumns] = static_cast<std::uint8_t>(cols_);
  bios_[kBiosColumns + 1] = 0;
  clear(7);
  set_cursor(0, 0);
}

void Display::set_cursor(int row, int col) {
  cursor_row_ = std::clamp(row, 0, 255);
  cursor_col_ = std::clamp(col, 0, 255);
  bios_[kBiosCursor] = static_cast<std::uint8_t>(cursor_col_);
  bios_[kBiosCursor + 1] = static_cast<std::uint8_t>(cursor_row_);
  changed_ = true;
}

void Display::set_shape(std::uint8_t top, std::uint8_t bottom) {
  shape_top_ = top;
  shape_bottom_ = bottom;
  bios_[kBiosCursorShape] = bottom;
  bios_[kBiosCursorShape + 1] = top;
  changed_ = true;
}

void Display::set_border(std::uint8_t colour) {
  border_ = colour & 0x0F;
  changed_ = true;
}

void Display::write_at_cursor(std::uint8_t ch, std::optional<std::uint8_t> attr, int count) {
  std::uint8_t* mem = memory();
  const std::uint32_t first = static_cast<std::uint32_t>(cursor_row_ * cols_ + cursor_col_);
  for (std::uint32_t cell = first; cell < first + static_cast<std::uint32_t>(std::max(count, 0));
       ++cell) {
    if (cell * 2 + 1 >= memory_size()) break;
    mem[cell * 2] = ch;
    if (attr) mem[cell * 2 + 1] = *attr;
  }
  changed_ = true;
}

void Display::line_feed(std::uint8_t fill_attr) {
  if (cursor_row_ < kRows - 1) {
    set_cursor(cursor_row_ + 1, cursor_col_);
    return;
  }
  // Scroll the page up by one row and blank the bottom row.
  std::uint8_t* mem = memory();
  std::memmove(mem, mem + cols_ * 2, static_cast<std::size_t>((kRows - 1) * cols_ * 2));
  fill((kRows - 1) * cols_, page_cells(), fill_attr);
  set_cursor(kRows - 1, cursor_col_);
}

void Display::teletype(std::uint8_t ch, std::optional<std::uint8_t> attr, std::uint8_t fill_attr) {
  switch (ch) {
    case 7:
      return;
    case 8:
      if (cursor_col_ > 0) set_cursor(cursor_row_, cursor_col_ - 1);
      return;
    case 10:
      line_feed(fill_attr);
      return;
    case 13:
      set_cursor(cursor_row_, 0);
      return;
    default:
      break;
  }
  // A cursor placed beyond the last column or the last row first comes back onto the page.
  if (cursor_row_ >= kRows) set_cursor(kRows - 1, cursor_col_);
  if (cursor_col_ >= cols_) {
    set_cursor(cursor_row_, 0);
    line_feed(fill_attr);
  }
  write_at_cursor(ch, attr);
  if (cursor_col_ + 1 < cols_) {
    set_cursor(cursor_row_, cursor_col_ + 1);
  } else {
    set_cursor(cursor_row_, 0);
    line_feed(fill_attr);
  }
}

void Display::fill(int from_cell, int to_cell, std::uint8_t attr) {
  std::uint8_t* mem = memory();
  for (int cell = std::max(from_cell, 0); cell < to_cell; ++cell) {
    mem[cell * 2] = ' ';
    mem[cell * 2 + 1] = attr;
  }
  changed_ = true;
}

void Display::clear_from_cursor(std::uint8_t attr) {
  const int row = std::min(cursor_row_, kRows - 1);
  fill(std::min(row * cols_ + cursor_col_, page_cells()), page_cells(), attr);
}

void Display::clear(std::uint8_t attr) {
  fill(0, page_cells(), attr);
}

ScreenImage Display::image() const {
  ScreenImage image;
  image_into(image);
  return image;
}

void Display::image_into(ScreenImage& image) const {
  image.cols = cols_;
  image.mono = mono_;
  // Display memory holds each cell as its character, then its attribute, as a Cell does.
  image.cells.resize(static_cast<std::size_t>(page_cells()));
  std::memcpy(image.cells.data(), memory(), image.cells.size() * sizeof(Cell));
  image.cursor_row = cursor_row_;
  image.cursor_col = cursor_col_;
  image.cursor_visible = (shape_top_ & 0x20) == 0;
  image.border = border_;
}

bool Display::take_changed() {
  return std::exchange(changed_, false);
}

}  // namespace kw::platform
