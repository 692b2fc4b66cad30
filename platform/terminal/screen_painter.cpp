#include "platform/terminal/screen_painter.h"

#include <algorithm>
#include <vector>

namespace kw::platform {
namespace {

constexpr int kMaxBackspaces = 4;  // further left, a column address is shorter

/// The looks right after `sgr0`: the terminal's own colours, no attributes.
constexpr CellStyle kPlain{.fg = -1, .bg = -1};

void shortest(std::string& best, std::string candidate) {
  if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) {
    best = std::move(candidate);
  }
}

/// `text` in lines of at most `width` characters, broken between words where it can be.
std::vector<std::string> wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  const auto w = std::size_t(width);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(at + w, text.size());
    if (end < text.size()) {
      const std::size_t space = text.rfind(' ', end);
      if (space != std::string::npos && space > at) end = space;
    }
    lines.push_back(text.substr(at, end - at));
    at = end;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return lines;
}

}  // namespace

ScreenPainter::ScreenPainter(TerminalCaps caps, const Charset& charset)
    : caps_(std::move(caps)),
      glyphs_(glyph_table(charset, caps_.enter_acs.empty() ? "" : caps_.acsc)) {
  for (const Glyph& glyph : glyphs_) uses_acs_ = uses_acs_ || glyph.acs;
  sgr0_ends_acs_ = !caps_.exit_acs.empty() && caps_.sgr0.find(caps_.exit_acs) != std::string::npos;
}

void ScreenPainter::invalidate() {
  drawn_.reset();
  notice_ = false;
  row_ = col_ = -1;
  style_.reset();
  acs_.reset();
  cursor_shown_ = -1;
}

void ScreenPainter::clear(std::string& out) {
  plain_looks(out);
  out += caps_.clear;
  style_ = kPlain;
  row_ = col_ = 0;
}

bool ScreenPainter::fits(int image_cols, int rows, int cols) {
  return rows >= ScreenImage::kRows && cols >= image_cols;
}

void ScreenPainter::notice(std::string& out, int image_cols, int rows, int cols) {
  notice_ = true;
  drawn_.reset();
  clear(out);
  show_cursor(out, false);
  const std::string text = "Keywise needs a terminal of " + std::to_string(image_cols) + " by " +
                           std::to_string(ScreenImage::kRows) + ": please make this one larger.";
  const std::vector<std::string> lines = wrapped(text, cols);
  for (int row = 0; row < rows && row < int(lines.size()); ++row) put(out, row, 0, lines[row], 0);
}

void ScreenPainter::move_to(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  if (row == row_ && col == col_ + 1 && col_ >= 0 && !caps_.cuf1.empty()) {
    out += caps_.cuf1;  // the commonest move, a typed key's: nothing is shorter
    col_ = col;
    return;
  }
  std::string best = TerminalCaps::format(caps_.cup, row, col);
  if (row == row_ && col_ >= 0) {
    shortest(best, TerminalCaps::format(caps_.hpa, col));
    if (col == col_ + 1) shortest(best, caps_.cuf1);
    if (col > col_) shortest(best, TerminalCaps::format(caps_.cuf, col - col_));
    if (col < col_ && col_ - col <= kMaxBackspaces && !caps_.cub1.empty()) {
      std::string back;
      for (int i = col; i < col_; ++i) back += caps_.cub1;
      shortest(best, back);
    }
  }
  if (col == col_ && row_ >= 0) shortest(best, TerminalCaps::format(caps_.vpa, row));
  out += best;
  row_ = row;
  col_ = col;
}

void ScreenPainter::set_style(std::string& out, const CellStyle& style) {
  if (style_ == style) return;
  CellStyle now = style_.value_or(kPlain);
  // An attribute can only be switched off with all the others.
  if (!style_ || (now.bold && !style.bold) || (now.blink && !style.blink) ||
      (now.underline && !style.underline) || (now.reverse && !style.reverse)) {
    plain_looks(out);
    now = kPlain;
  }
  if (style.bold && !now.bold) out += caps_.bold;
  if (style.blink && !now.blink) out += caps_.blink;
  if (style.underline && !now.underline) out += caps_.underline;
  if (style.reverse && !now.reverse) out += caps_.reverse;
  if (!caps_.fg.empty()) {
    if (style.fg != now.fg) out += caps_.fg[std::size_t(style.fg) % caps_.fg.size()];
    if (style.bg != now.bg) out += caps_.bg[std::size_t(style.bg) % caps_.bg.size()];
  }
  style_ = style;
}

void ScreenPainter::plain_looks(std::string& out) {
  out += caps_.sgr0;
  if (sgr0_ends_acs_) acs_ = false;
}

void ScreenPainter::set_acs(std::string& out, bool acs) {
  if (!uses_acs_ || acs_ == acs) return;
  out += acs ? caps_.enter_acs : caps_.exit_acs;
  acs_ = acs;
}

void ScreenPainter::show_cursor(std::string& out, bool shown) {
  if (cursor_shown_ == int(shown)) return;
  out += shown ? caps_.cursor_shown : caps_.cursor_hidden;
  cursor_shown_ = int(shown);
}

void ScreenPainter::put(std::string& out, int row, int col, const std::string& text, int cols) {
  move_to(out, row, col);
  out += text;
  // Without wrap the cursor stays in the last column: its place is then not relied upon.
  col_ = col + 1 < cols ? col + 1 : -1;
}

void ScreenPainter::put_cell(std::string& out, const ScreenImage& image, int row, int col,
                             int cols) {
  const Cell cell = image.at(row, col);
  // Without colours every image is drawn with the looks of the monochrome adapter, except that
  // a blank is never underlined: a colour screen's rows of blanks would show as lines.
  const bool colour = !caps_.fg.empty();
  CellStyle style = cell_style(cell.attr, image.mono || !colour, caps_.fg.size() >= 16);
  const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
  if (!colour && blank) style.underline = false;
  set_style(out, style);
  const Glyph& glyph = glyphs_[style.hidden ? ' ' : cell.ch];
  set_acs(out, glyph.acs);
  put(out, top_ + row, left_ + col, glyph.bytes, cols);
}

void ScreenPainter::border(std::string& out, const ScreenImage& image, int rows, int cols) {
  if ((rows == ScreenImage::kRows && cols == image.cols) || caps_.bg.empty() || image.mono) {
    clear(out);
    return;
  }
  // The space around the screen shows the border colour, as a monitor's border did.
  const int bg = terminal_colour(image.border) % int(caps_.bg.size());
  if (caps_.bce) {  // the terminal clears in the background colour set
    plain_looks(out);
    out += caps_.bg[std::size_t(bg)];
    out += caps_.clear;
    style_ = CellStyle{.fg = -1, .bg = bg};
    row_ = col_ = 0;
    return;
  }
  clear(out);
  set_style(out, CellStyle{.fg = 7, .bg = bg});
  const int right = left_ + image.cols;
  for (int row = 0; row < rows; ++row) {
    if (row < top_ || row >= top_ + ScreenImage::kRows) {
      put(out, row, 0, std::string(std::size_t(cols), ' '), 0);
      continue;
    }
    if (left_ > 0) put(out, row, 0, std::string(std::size_t(left_), ' '), 0);
    if (right < cols) put(out, row, right, std::string(std::size_t(cols - right), ' '), 0);
  }
}

std::string ScreenPainter::paint(const ScreenImage& image, int rows, int cols) {
  std::string out;
  if (!fits(image.cols, rows, cols)) {
    if (!notice_) notice(out, image.cols, rows, cols);
    return out;
  }
  if (image.cells.size() != std::size_t(ScreenImage::kRows * image.cols)) return out;
  // The screen stands in the middle of a larger terminal.
  top_ = (rows - ScreenImage::kRows) / 2;
  left_ = (cols - image.cols) / 2;
  const bool surround = rows > ScreenImage::kRows || cols > image.cols;
  const bool full = notice_ || !drawn_ || drawn_->cols != image.cols ||
                    drawn_->mono != image.mono || (surround && drawn_->border != image.border);
  if (full) {
    notice_ = false;
    border(out, image, rows, cols);
  }
  for (int row = 0; row < ScreenImage::kRows; ++row) {
    const auto first = image.cells.begin() + row * image.cols;
    // Most rows of an update are as they were: compared whole, then cell by cell where not.
    if (!full && std::equal(first, first + image.cols, drawn_->cells.begin() + row * image.cols)) {
      continue;
    }
    for (int col = 0; col < image.cols; ++col) {
      if (full || drawn_->at(row, col) != image.at(row, col)) put_cell(out, image, row, col, cols);
    }
  }
  const bool visible = image.cursor_visible && image.cursor_row >= 0 &&
                       image.cursor_row < ScreenImage::kRows && image.cursor_col >= 0 &&
                       image.cursor_col < image.cols;
  // An invisible cursor may stay wherever drawing left it: no bytes to move it back.
  if (visible) move_to(out, top_ + image.cursor_row, left_ + image.cursor_col);
  show_cursor(out, visible);
  drawn_ = image;
  return out;
}

}  // namespace kw::platform
