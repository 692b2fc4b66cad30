#include "platform/terminal/screen_painter.h"

#include <curses.h>

#include "platform/terminal/cell_style.h"
#include "platform/terminal/wide_cell.h"

namespace kw::platform {
namespace {

constexpr int kBackgrounds = 8;
constexpr const char* kNotice =
    "Keywise needs a terminal of 80 by 25: please make this one larger.";

attr_t curses_attributes(const CellStyle& style) {
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.underline) attrs |= A_UNDERLINE;
  if (style.reverse) attrs |= A_REVERSE;
  return attrs;
}

}  // namespace

ScreenPainter::ScreenPainter() {
  for (int code = 0; code < 256; ++code) glyphs_[code] = cp437_to_utf8(std::uint8_t(code));
  if (!has_colors() || start_color() == ERR) return;
  fg_count_ = COLORS >= 16 ? 16 : 8;
  if (COLORS < 8 || COLOR_PAIRS < fg_count_ * kBackgrounds) return;
  colour_ = true;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);  // pair 0: light grey on black
  for (int bg = 0; bg < kBackgrounds; ++bg) {
    for (int fg = 0; fg < fg_count_; ++fg) {
      const int pair = colour_pair(fg, bg, fg_count_);
      if (pair != 0) init_pair(short(pair), short(fg), short(bg));
    }
  }
}

void ScreenPainter::invalidate() {
  drawn_.reset();
  clearok(curscr, TRUE);  // the next refresh repaints the whole terminal
}

void ScreenPainter::put_cell(const ScreenImage& image, int row, int col) {
  const Cell cell = image.at(row, col);
  // Without colours every image is drawn with the looks of the monochrome adapter.
  const CellStyle style = cell_style(cell.attr, image.mono || !colour_, fg_count_ == 16);
  const attr_t attrs = curses_attributes(style);
  const short pair = colour_ ? short(colour_pair(style.fg, style.bg, fg_count_)) : 0;
  attr_set(attrs, pair, nullptr);
  const auto put = [&](int x, std::uint8_t code) {
    mvaddstr(row, x, style.hidden ? " " : glyphs_[code].c_str());
  };
  if (image.cols == 40) {
    const auto halves = wide_cell(cell.ch);
    put(col * 2, halves[0]);
    put(col * 2 + 1, halves[1]);
  } else {
    put(col, cell.ch);
  }
}

void ScreenPainter::show_notice() {
  if (notice_) return;
  notice_ = true;
  drawn_.reset();
  erase();
  attrset(A_NORMAL);
  mvaddnstr(0, 0, kNotice, COLS);
  if (cursor_mode_ != 0) curs_set(cursor_mode_ = 0);
  refresh();
}

void ScreenPainter::place_cursor(const ScreenImage& image) {
  const bool visible = image.cursor_visible && image.cursor_row >= 0 &&
                       image.cursor_row < ScreenImage::kRows && image.cursor_col >= 0 &&
                       image.cursor_col < image.cols;
  const int scale = image.cols == 40 ? 2 : 1;
  // An invisible cursor may stay wherever drawing left it: no bytes to move it back.
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) move(image.cursor_row, image.cursor_col * scale);
  if (cursor_mode_ != int(visible)) curs_set(cursor_mode_ = int(visible));
}

void ScreenPainter::paint(const ScreenImage& image) {
  if (LINES < kMinRows || COLS < kMinColumns) return show_notice();
  if (image.cells.size() != std::size_t(ScreenImage::kRows * image.cols)) return;
  if (drawn_ && *drawn_ == image) return;
  if (notice_) {
    notice_ = false;
    erase();
  }
  const bool full = !drawn_ || drawn_->cols != image.cols || drawn_->mono != image.mono;
  for (int row = 0; row < ScreenImage::kRows; ++row) {
    for (int col = 0; col < image.cols; ++col) {
      if (full || drawn_->at(row, col) != image.at(row, col)) put_cell(image, row, col);
    }
  }
  drawn_ = image;
  place_cursor(image);
  refresh();
}

}  // namespace kw::platform
