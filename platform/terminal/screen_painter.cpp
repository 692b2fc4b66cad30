#include "platform/terminal/screen_painter.h"

#include <algorithm>
#include <vector>

#include "platform/translation.h"

namespace kw::platform {
namespace {

// A one-step motion is said at most this many times over: more steps cost as much as a count.
constexpr int kMostRepeats = 4;
// Unchanged cells between two changes of a row are drawn again when that is shorter than
// moving over them; over more cells than this a move is always shorter.
constexpr int kMaxRedrawn = 8;
// An update of at most this many changed cells is drawn in several orders, the cheapest kept.
constexpr std::size_t kMostTried = 64;

/// The looks right after `sgr0`: the terminal's own colours, no attributes.
constexpr CellStyle kPlain{.fg = -1, .bg = -1};

/// The size of what the terminal lacks.
constexpr std::size_t kNone = std::string::npos;

// "one column", "2 columns".
std::string columns_text(int n) {
  return n == 1 ? std::string(_("one column"))
                : printed(ngettext("%d column", "%d columns", static_cast<unsigned long>(n)), n);
}

// "one row", "2 rows".
std::string rows_text(int n) {
  return n == 1 ? std::string(_("one row"))
                : printed(ngettext("%d row", "%d rows", static_cast<unsigned long>(n)), n);
}

// What a terminal of `rows` by `cols` lacks for a screen of `image_cols` columns shown on
// `image_rows` rows, and the way out for a window that cannot grow, in UTF-8.
std::string notice_text(int image_cols, int image_rows, int rows, int cols) {
  const int wider = image_cols - cols;
  const int taller = image_rows - rows;
  if (wider > 0 && taller > 0)
    // TRANSLATORS: shown alone in a terminal too small for the screen, this and the two texts
    // like it: the columns and rows needed, then what the window lacks ("one row").
    return printed(_("Keywise needs a terminal of %d by %d: make this window %s wider and %s "
                     "taller, or press Ctrl+C to leave."),
                   image_cols, image_rows, columns_text(wider).c_str(), rows_text(taller).c_str());
  if (wider > 0)
    return printed(_("Keywise needs a terminal of %d by %d: make this window %s wider, or press "
                     "Ctrl+C to leave."),
                   image_cols, image_rows, columns_text(wider).c_str());
  return printed(_("Keywise needs a terminal of %d by %d: make this window %s taller, or press "
                   "Ctrl+C to leave."),
                 image_cols, image_rows, rows_text(taller).c_str());
}

// `text` (UTF-8) as one code page 437 character a cell, "?" for a character it lacks.
std::string in_cp437(const std::string& text) {
  const Charset utf8;
  std::string cells;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      cells += text[at++];
      continue;
    }
    std::optional<char32_t> code_point;
    at += utf8.decode(std::string_view(text).substr(at), true, code_point);
    const int code = code_point ? unicode_to_cp437(*code_point) : -1;
    cells += code > 0 ? static_cast<char>(code) : '?';
  }
  return cells;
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
  saved_.reset();
}

void ScreenPainter::drawn_over(int row, int col) {
  row_ = row;
  col_ = row < 0 ? -1 : col;
  style_.reset();
  acs_.reset();
}

CellStyle ScreenPainter::style_of(const ScreenImage& image, const Cell& cell) const {
  // Without colours every image is drawn with the looks of the monochrome adapter, except that
  // a blank is never underlined: a colour screen's rows of blanks would show as lines.
  CellStyle style = cell_style(cell.attr, image.mono || caps_.fg.empty(), caps_.fg.size() >= 16);
  if (caps_.fg.empty() && glyphs_[cell.ch].bytes == " ") style.underline = false;
  return style;
}

bool ScreenPainter::blank(const ScreenImage& image, const Cell& cell) const {
  return style_of(image, cell).hidden || glyphs_[cell.ch].bytes == " ";
}

bool ScreenPainter::same_blank(const CellStyle& a, const CellStyle& b) const {
  // A blank shows only its background (the foreground when inverse) and its underline.
  if (a.underline != b.underline || a.reverse != b.reverse) return false;
  if (caps_.fg.empty()) return true;
  return a.reverse ? a.fg == b.fg : a.bg == b.bg;
}

bool ScreenPainter::can_erase() const {
  // An erase gives blanks of the background in force, or of the only one there is.
  return !caps_.el.empty() && (caps_.bce || caps_.fg.empty());
}

void ScreenPainter::clear(std::string& out, const ScreenImage* image, int rows, int cols) {
  plain_looks(out);
  style_ = kPlain;
  // A terminal that shows the screen and nothing else is cleared to the screen's commonest
  // blank, which then needs no drawing.
  if (image != nullptr && can_erase() && !caps_.fg.empty() && rows == ScreenImage::kRows &&
      cols == image->cols) {
    std::array<int, 8> count{};
    std::array<std::optional<CellStyle>, 8> look;
    for (const Cell& cell : image->cells) {
      const CellStyle style = style_of(*image, cell);
      if (!blank(*image, cell) || style.reverse || style.underline) continue;
      const std::size_t bg = std::size_t(style.bg) % count.size();
      ++count[bg];
      if (!look[bg]) look[bg] = style;
    }
    const auto commonest = std::max_element(count.begin(), count.end()) - count.begin();
    if (count[std::size_t(commonest)] > 0) set_style(out, *look[std::size_t(commonest)]);
  }
  out += caps_.clear;
  erased_ = *style_;
  row_ = col_ = 0;
}

bool ScreenPainter::fits(int image_cols, int rows, int cols) {
  return rows >= ScreenImage::kRows && cols >= image_cols;
}

bool ScreenPainter::shows(int image_cols, int rows, int cols) const {
  return fits(image_cols, rows, cols) ||
         (first_row_may_go_ && rows == ScreenImage::kRows - 1 && cols >= image_cols);
}

void ScreenPainter::notice(std::string& out, int image_cols, int rows, int cols) {
  notice_ = true;
  drawn_.reset();
  clear(out, nullptr, 0, cols);
  show_cursor(out, false);
  // Wrapped a character a cell, each drawn as the terminal draws that glyph (a letter with
  // an accent in any character set), outside the alternate character set.
  // Screens whose first row may go need a row less (see `shows`).
  const int image_rows = first_row_may_go_ ? ScreenImage::kRows - 1 : ScreenImage::kRows;
  const std::vector<std::string> lines =
      wrapped(in_cp437(notice_text(image_cols, image_rows, rows, cols)), cols);
  for (int row = 0; row < rows && row < int(lines.size()); ++row) {
    std::string bytes;
    for (const char c : lines[row]) {
      const auto code = static_cast<std::uint8_t>(c);
      const Glyph& glyph = glyphs_[code];
      if (code < 0x80) {
        bytes += c;
      } else {
        bytes += glyph.acs ? std::string(1, ascii_fallback(code)) : glyph.bytes;
      }
    }
    put(out, row, 0, bytes, 0);
  }
}

const std::string& ScreenPainter::formatted(const std::string& capability, int p1, int p2) const {
  // Formatting is slow and the painter weighs the same motions again and again: each string
  // is formatted once for each value (an empty entry is not formatted yet).
  constexpr int kMostValue = 4096;
  const std::string* const counted[] = {&caps_.hpa, &caps_.vpa, &caps_.cuf, &caps_.cub,
                                        &caps_.cud, &caps_.cuu, &caps_.ech};
  std::string* entry = nullptr;
  if (p1 >= 0 && p2 >= 0 && p1 < kMostValue && p2 < kMostValue) {
    std::vector<std::string>* values = nullptr;
    int at = p1;
    if (&capability == &caps_.cup) {
      if (addresses_.size() <= std::size_t(p1)) addresses_.resize(std::size_t(p1) + 1);
      values = &addresses_[std::size_t(p1)];
      at = p2;
    }
    for (std::size_t i = 0; i < std::size(counted) && !values; ++i) {
      if (&capability == counted[i]) values = &counts_[i];
    }
    if (values) {
      if (values->size() <= std::size_t(at)) values->resize(std::size_t(at) + 1);
      entry = &(*values)[std::size_t(at)];
    }
  }
  if (entry == nullptr) {
    scratch_ = TerminalCaps::format(capability, p1, p2);
    return scratch_;
  }
  if (entry->empty()) *entry = TerminalCaps::format(capability, p1, p2);
  return *entry;
}

ScreenPainter::Motion ScreenPainter::Motion::then(const Motion& next) const {
  if (size == kNone || next.size == kNone) return {.size = kNone};
  Motion both = *this;
  for (int i = 0; i < next.count; ++i)
    both.parts[std::size_t(both.count++)] = next.parts[std::size_t(i)];
  both.size += next.size;
  return both;
}

ScreenPainter::Motion ScreenPainter::filled(const std::string& capability, int p1, int p2) const {
  const std::size_t size = formatted(capability, p1, p2).size();
  if (size == 0) return {.size = kNone};
  return {.parts = {Part{&capability, p1, p2, 0}}, .count = 1, .size = size};
}

ScreenPainter::Motion ScreenPainter::said(const std::string& step, int times) const {
  if (step.empty() || times > kMostRepeats) return {.size = kNone};
  return {
      .parts = {Part{&step, 0, 0, times}}, .count = 1, .size = step.size() * std::size_t(times)};
}

void ScreenPainter::shortest(Motion& best, const Motion& candidate) {
  if (candidate.size < best.size) best = candidate;
}

ScreenPainter::Motion ScreenPainter::on_axis(const Axis& axis, int from, int to) const {
  if (from == to) return {};
  Motion best = filled(axis.address, to);
  if (from >= 0) {
    const bool on = to > from;
    const int steps = on ? to - from : from - to;
    shortest(best, said(on ? axis.one_on : axis.one_back, steps));
    shortest(best, filled(on ? axis.on : axis.back, steps));
  }
  return best;
}

ScreenPainter::Motion ScreenPainter::along(int from, int to) const {
  Motion best = on_axis({caps_.hpa, caps_.cuf1, caps_.cuf, caps_.cub1, caps_.cub}, from, to);
  if (!caps_.cr.empty() && from != 0 && from != to) {
    shortest(best, said(caps_.cr, 1).then(along(0, to)));
  }
  return best;
}

std::string ScreenPainter::move_bytes(int row, int col) const {
  if (row == row_ && col == col_) return {};
  if (row == row_ && col == col_ + 1 && col_ >= 0 && !caps_.cuf1.empty()) {
    return caps_.cuf1;  // the commonest move, a typed key's: nothing is shorter
  }
  // An address, or a way down or up and one along the row (in either order: the column stays
  // as the row changes); from an unknown place only addresses lead. The parts are weighed by
  // their sizes, and only the shortest way is spelt out.
  Motion best = filled(caps_.cup, row, col);
  if (row == 0 && col == 0) shortest(best, said(caps_.home, 1));
  const Motion vertical =
      on_axis({caps_.vpa, caps_.cud1, caps_.cud, caps_.cuu1, caps_.cuu}, row_, row);
  shortest(best, vertical.then(along(col_, col)));
  std::string bytes;
  if (best.size == kNone) return bytes;
  for (int i = 0; i < best.count; ++i) {
    const Part& part = best.parts[std::size_t(i)];
    if (part.times == 0) {
      bytes += formatted(*part.capability, part.p1, part.p2);
    } else {
      for (int n = 0; n < part.times; ++n) bytes += *part.capability;
    }
  }
  return bytes;
}

void ScreenPainter::move_to(std::string& out, int row, int col) {
  const std::string bytes = move_bytes(row, col);
  if (!bytes.empty()) leaving(out);
  out += bytes;
  row_ = row;
  col_ = col;
}

void ScreenPainter::leaving(const std::string& out) {
  if (moved_off_) return;
  moved_off_ = true;
  // Only a place in the update's own bytes can take a save; in a draft, the update's start can.
  if (&out == update_) leave_ = Leaving{{row_, col_, style_, acs_}, out.size()};
}

void ScreenPainter::return_to_cursor(std::string& out, int row, int col,
                                     const std::optional<Saved>& start) {
  // Where the cursor is saved already, restoring it and moving on from there may be shorter
  // than the way back. Else the cursor's place when the update began, saved before the cursor
  // left it (with the looks in force then, those of the first cell drawn): restoring it and
  // moving on from there may be. The looks come back with it.
  const std::string move = move_bytes(row, col);
  if (caps_.sc.empty() || caps_.rc.empty() || move.empty()) {
    move_to(out, row, col);
    return;
  }
  const auto way_from = [&](int from_row, int from_col) {
    const int at_row = row_, at_col = col_;
    row_ = from_row;
    col_ = from_col;
    std::string way = move_bytes(row, col);
    row_ = at_row;
    col_ = at_col;
    return way;
  };
  std::size_t best = move.size();
  // (Where the update began there, a save made now may keep better looks: that is weighed below.)
  const bool began_there = start && start->row == row && start->col == col;
  std::string from_saved;
  if (saved_ && !(began_there && saved_->row == row && saved_->col == col)) {
    from_saved = way_from(saved_->row, saved_->col);
    best = std::min(best, caps_.rc.size() + from_saved.size());
  }
  std::optional<Leaving> save;
  std::string onward;
  bool saved_here = false;
  if (start) {
    save = leave_.value_or(Leaving{*start, 0});
    saved_here = saved_ && saved_->row == start->row && saved_->col == start->col &&
                 saved_->style == save->saved.style && saved_->acs == save->saved.acs;
    onward = way_from(start->row, start->col);
  }
  const std::size_t restore = caps_.rc.size() + (saved_here ? 0 : caps_.sc.size()) + onward.size();
  if (best == move.size() && (!start || restore >= best)) {
    move_to(out, row, col);
    return;
  }
  if (start && restore < best) {
    if (!saved_here) {
      out.insert(save->at, caps_.sc);
      saved_ = save->saved;
    }
    out += caps_.rc + onward;
  } else {
    out += caps_.rc + from_saved;  // restored where it was saved, and on from there
  }
  row_ = row;
  col_ = col;
  style_ = saved_->style;
  acs_ = saved_->acs;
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
  leaving(out);
  out += text;
  // Without wrap the cursor stays in the last column: its place is then not relied upon.
  col_ = col + 1 < cols ? col + 1 : -1;
}

void ScreenPainter::put_cell(std::string& out, const ScreenImage& image, int row, int col,
                             int cols) {
  const Cell cell = image.at(row, col);
  const CellStyle style = style_of(image, cell);
  // A blank looks the same in any looks of its background: it needs no change of looks, but
  // for the first cell of an update, whose looks a save of the cursor keeps.
  if (!style_ || !blank(image, cell) || !same_blank(*style_, style) || !moved_off_) {
    set_style(out, style);
  }
  const Glyph& glyph = glyphs_[style.hidden ? ' ' : cell.ch];
  set_acs(out, glyph.acs);
  put(out, top_ + row, left_ + col, glyph.bytes, cols);
}

void ScreenPainter::border(std::string& out, const ScreenImage& image, int rows, int cols) {
  if ((rows <= ScreenImage::kRows && cols == image.cols) || caps_.bg.empty() || image.mono) {
    clear(out, &image, rows, cols);
    return;
  }
  // The space around the screen shows the border colour, as a monitor's border did: cleared
  // in that colour where the terminal clears in the background in force, else drawn.
  const int bg = terminal_colour(image.border) % int(caps_.bg.size());
  const CellStyle border_look{.fg = 7, .bg = bg};
  if (caps_.bce) {
    plain_looks(out);
    style_ = kPlain;
    set_style(out, border_look);
    out += caps_.clear;
    erased_ = border_look;
    row_ = col_ = 0;
    return;
  }
  clear(out, nullptr, rows, cols);
  set_style(out, border_look);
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

bool ScreenPainter::wanted(const ScreenImage& image, int row, int col, bool full) const {
  const Cell& cell = image.at(row, col);
  if (!full) return drawn_->at(row, col) != cell;
  return !blank(image, cell) || !same_blank(erased_, style_of(image, cell));
}

int ScreenPainter::erase_run(std::string& out, const ScreenImage& image, int row, int col,
                             bool full, int cols) {
  const CellStyle look = style_of(image, image.at(row, col));
  if (!can_erase() || !blank(image, image.at(row, col)) || look.reverse || look.underline) {
    return 0;
  }
  // The blanks of this look from `col` on, and the last of them that needs drawing.
  int end = col, last = col;
  for (; end < image.cols; ++end) {
    const Cell& cell = image.at(row, end);
    if (!blank(image, cell) || !same_blank(look, style_of(image, cell))) break;
    if (wanted(image, row, end, full)) last = end;
  }
  // Up to the line's end only where the screen reaches the terminal's right edge.
  const bool to_line_end = end == image.cols && cols == left_ + image.cols;
  const int count = to_line_end ? image.cols - col : last + 1 - col;
  const std::string erase = to_line_end ? caps_.el : formatted(caps_.ech, count);
  bool more = false;  // cells after the blanks need drawing: the cursor must move past them
  for (int c = end; c < image.cols && !more; ++c) more = wanted(image, row, c, full);
  const std::size_t cost = erase.size() + (more ? formatted(caps_.cuf, count).size() : 0);
  if (erase.empty() || cost >= std::size_t(last + 1 - col)) return 0;
  move_to(out, top_ + row, left_ + col);
  if (!style_ || !same_blank(*style_, look)) set_style(out, look);
  out += erase;  // the cursor stays where it is
  shown(image, row, col, col + count);
  return count;
}

void ScreenPainter::reach_and_put(std::string& out, const ScreenImage& image, int row, int col,
                                  int cols) {
  const int line = top_ + row;
  const int target = left_ + col;
  if (line != row_ || col_ < left_ || col_ >= target || target - col_ > kMaxRedrawn) {
    put_cell(out, image, row, col, cols);  // its looks before the move: a save there keeps them
    shown(image, row, col, col + 1);
    return;
  }
  // The cells in between drawn again with the cell, when that costs less than a move and the
  // cell: the looks they leave may be the ones the cell wants.
  const std::optional<CellStyle> style = style_;
  const std::optional<bool> acs = acs_;
  const int from = col_;
  std::string moved = move_bytes(line, target);
  col_ = target;
  put_cell(moved, image, row, col, cols);
  const std::optional<CellStyle> moved_style = style_;
  const std::optional<bool> moved_acs = acs_;
  const int moved_col = col_;
  style_ = style;
  acs_ = acs;
  col_ = from;
  std::string again;
  for (int c = from - left_; c <= col; ++c) put_cell(again, image, row, c, cols);
  if (again.size() < moved.size()) {
    out += again;
    shown(image, row, from - left_, col + 1);
    return;
  }
  out += moved;
  style_ = moved_style;
  acs_ = moved_acs;
  col_ = moved_col;
  shown(image, row, col, col + 1);
}

void ScreenPainter::shown(const ScreenImage& image, int row, int from, int to) {
  if (!drawn_ || drawn_->cols != image.cols) return;
  const auto first = row * image.cols;
  std::copy(image.cells.begin() + first + from, image.cells.begin() + first + to,
            drawn_->cells.begin() + first + from);
}

bool ScreenPainter::as_drawn(const ScreenImage& image, int row, bool full) const {
  // Most rows of an update are as they were: compared whole, then cell by cell where not.
  const auto first = std::size_t(row * image.cols);
  return !full && same_cells(&image.cells[first], &drawn_->cells[first], std::size_t(image.cols));
}

bool ScreenPainter::in_pass(const ScreenImage& image, int row, int col,
                            const std::optional<CellStyle>& looks) const {
  if (!looks) return true;
  const Cell& cell = image.at(row, col);
  const CellStyle style = style_of(image, cell);
  return style == *looks || (blank(image, cell) && same_blank(*looks, style));
}

void ScreenPainter::paint_row(std::string& out, const ScreenImage& image, int row, bool full,
                              int cols, const std::optional<CellStyle>& looks) {
  // In an update, only the columns from the first changed cell to the last.
  int col = 0, end = image.cols;
  if (!full) {
    const auto first = image.cells.begin() + row * image.cols;
    const auto drawn = drawn_->cells.begin() + row * image.cols;
    col = int(std::mismatch(first, first + image.cols, drawn).first - first);
    if (col == image.cols) return;
    while (end > col && first[end - 1] == drawn[end - 1]) --end;
  }
  while (col < end) {
    if (!wanted(image, row, col, full) || !in_pass(image, row, col, looks)) {
      ++col;
    } else if (const int erased = erase_run(out, image, row, col, full, cols)) {
      col += erased;
    } else {
      reach_and_put(out, image, row, col, cols);
      ++col;
    }
  }
}

ScreenPainter::Pen ScreenPainter::pen() const {
  return {row_, col_, style_, acs_, saved_, cursor_shown_};
}

void ScreenPainter::take_up(const Pen& pen) {
  row_ = pen.row;
  col_ = pen.col;
  style_ = pen.style;
  acs_ = pen.acs;
  saved_ = pen.saved;
  cursor_shown_ = pen.cursor_shown;
}

void ScreenPainter::draw(std::string& out, const ScreenImage& image, const Plan& plan) {
  update_ = &out;
  moved_off_ = false;
  leave_.reset();
  // The cursor's place and looks before anything is sent, where its place is known.
  std::optional<Saved> start;
  if (plan.cursor_row >= 0 && out.empty() && row_ >= 0 && col_ >= 0) {
    start = Saved{row_, col_, style_, acs_};
  }
  std::vector<int> rows;
  const bool cursor_row = plan.draws_cursor_row();
  if (plan.cursor_row_first && cursor_row) rows.push_back(plan.cursor_row);
  for (const int row : plan.rows) {
    if (row != plan.cursor_row) rows.push_back(row);
  }
  if (!plan.cursor_row_first && cursor_row) rows.push_back(plan.cursor_row);
  // Painted by looks, the looks in force come first, then the others as the rows meet them.
  std::vector<std::optional<CellStyle>> passes{std::nullopt};
  if (plan.by_looks) {
    passes.assign(1, style_);
    for (const int row : rows) {
      for (int col = 0; col < image.cols; ++col) {
        if (!wanted(image, row, col, plan.full)) continue;
        const CellStyle style = style_of(image, image.at(row, col));
        if (std::find(passes.begin(), passes.end(), style) == passes.end()) passes.push_back(style);
      }
    }
  }
  for (const std::optional<CellStyle>& looks : passes) {
    if (plan.by_looks && !looks) continue;
    for (const int row : rows) paint_row(out, image, row, plan.full, plan.cols, looks);
    std::reverse(rows.begin(), rows.end());
  }
  // An invisible cursor may stay wherever drawing left it: no bytes to move it back.
  if (plan.cursor_row >= 0) {
    return_to_cursor(out, top_ + image.cursor_row, left_ + image.cursor_col, start);
  }
  show_cursor(out, plan.cursor_row >= 0);
  update_ = nullptr;
}

std::string ScreenPainter::paint(const ScreenImage& image, int rows, int cols) {
  std::string out;
  repainted_ = false;
  if (!shows(image.cols, rows, cols)) {
    if (!notice_) notice(out, image.cols, rows, cols);
    return out;
  }
  if (image.cells.size() != std::size_t(ScreenImage::kRows * image.cols)) return out;
  // The screen stands in the middle of a larger terminal; in one a row short its first row
  // stays above the terminal's top.
  top_ = rows >= ScreenImage::kRows ? (rows - ScreenImage::kRows) / 2 : -1;
  left_ = (cols - image.cols) / 2;
  const bool surround = rows > ScreenImage::kRows || cols > image.cols;
  const bool full = notice_ || !drawn_ || drawn_->cols != image.cols ||
                    drawn_->mono != image.mono || (surround && drawn_->border != image.border);
  repainted_ = full;
  if (full) {
    notice_ = false;
    border(out, image, rows, cols);
  }
  const bool visible = image.cursor_visible && top_ + image.cursor_row >= 0 &&
                       image.cursor_row < ScreenImage::kRows && image.cursor_col >= 0 &&
                       image.cursor_col < image.cols;
  // The cursor's row last, by default: the cursor is then often a short move away.
  Plan plan{.full = full, .cols = cols, .cursor_row = visible ? image.cursor_row : -1, .rows = {}};
  // The rows that may need drawing, how many cells changed and whether more than one looks
  // (but that of blanks) is among them.
  std::size_t changed = 0;
  std::optional<std::uint8_t> one_looks;
  bool looks_differ = false;
  for (int row = std::max(0, -top_); row < ScreenImage::kRows; ++row) {
    if (as_drawn(image, row, full)) continue;
    plan.rows.push_back(row);
    for (int col = 0; col < image.cols && !full; ++col) {
      const Cell& cell = image.at(row, col);
      if (cell == drawn_->at(row, col)) continue;
      ++changed;
      if (blank(image, cell)) continue;
      looks_differ = looks_differ || (one_looks && *one_looks != cell.attr);
      one_looks = cell.attr;
    }
  }
  if (full || changed == 0 || changed > kMostTried) {
    draw(out, image, plan);
    drawn_ = image;
    return out;
  }
  // A small update is drawn in several orders and the shortest kept: row by row with the
  // cursor's row last or first, or the cells of each looks together (the looks in force first,
  // each pass through the rows the other way from the last, from the cursor's row on). Every
  // order leaves the same screen.
  const Pen before = pen();
  std::vector<Cell> was;  // the rows to draw as the terminal shows them, for each order anew
  for (const int row : plan.rows) {
    const auto first = drawn_->cells.begin() + row * image.cols;
    was.insert(was.end(), first, first + image.cols);
  }
  std::optional<Pen> after;
  for (const auto& [by_looks, first] : {std::pair{false, false}, {false, true}, {true, true}}) {
    // (Without the cursor's row, or with only that row, its place is the same as in the first
    // order; with one looks, so is the order by looks.)
    if (first && !by_looks && (!plan.draws_cursor_row() || plan.rows.size() == 1)) continue;
    if (by_looks && !looks_differ) continue;
    take_up(before);
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
      const auto row = was.begin() + std::ptrdiff_t(i) * image.cols;
      std::copy(row, row + image.cols, drawn_->cells.begin() + plan.rows[i] * image.cols);
    }
    plan.by_looks = by_looks;
    plan.cursor_row_first = first;
    std::string trial;
    draw(trial, image, plan);
    if (!after || trial.size() < out.size()) {
      out = std::move(trial);
      after = pen();
    }
  }
  take_up(*after);
  drawn_ = image;
  return out;
}

}  // namespace kw::platform
