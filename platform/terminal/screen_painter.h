#pragma once
// Draws the emulated screen into the terminal: the bytes that bring the terminal from what it
// shows to a new image, writing only the cells that changed, moving the cursor with the
// shortest sequence, sending looks only when they change and leaving blanks to the terminal's
// own erasing where it has it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_image.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/glyph_table.h"
#include "platform/terminal/terminal_caps.h"

namespace kw::platform {

class ScreenPainter {
 public:
  /// Draws with the sequences of `caps` (in colour when it has colour strings).
  explicit ScreenPainter(TerminalCaps caps, const Charset& charset = {});

  /// Whether a terminal of `rows` by `cols` can show a screen of `image_cols` columns.
  static bool fits(int image_cols, int rows, int cols);
  /// The program's screens leave their first row blank (the hub's pages do): in a terminal one
  /// row short they are drawn without it.
  void first_row_may_go() { first_row_may_go_ = true; }
  /// Whether this painter draws a screen of `image_cols` columns in a terminal of `rows` by
  /// `cols`, rather than the notice.
  bool shows(int image_cols, int rows, int cols) const;

  /// The bytes that bring a terminal of `rows` by `cols` to `image`. A terminal too small for
  /// the screen shows a short notice instead (wrapped to its width), until it is large enough.
  std::string paint(const ScreenImage& image, int rows, int cols);
  /// The terminal lost what it showed (it was resized): the next paint draws everything.
  void invalidate();
  /// Something else drew in the terminal after the last paint: the looks in force are not
  /// known, and the cursor stands at terminal row `row`, column `col` (-1: not known).
  void drawn_over(int row, int col);
  /// Whether the last paint drew everything anew, the terminal cleared first.
  bool repainted() const { return repainted_; }

 private:
  /// A place of the cursor with the looks in force there, as `sc` saves them.
  struct Saved {
    int row = 0, col = 0;
    std::optional<CellStyle> style;
    std::optional<bool> acs;
  };
  /// Where and with what looks the cursor left its place in an update, and the offset in the
  /// update's bytes at which it did.
  struct Leaving {
    Saved saved;
    std::size_t at = 0;
  };

  /// What the painter knows of the terminal's state that drawing changes.
  struct Pen {
    int row = -1, col = -1;
    std::optional<CellStyle> style;
    std::optional<bool> acs;
    std::optional<Saved> saved;
    int cursor_shown = -1;
  };
  /// How an update is drawn.
  struct Plan {
    bool full = false;              ///< every cell, after a clear
    int cols = 0;                   ///< the terminal's width
    int cursor_row = -1;            ///< the screen row of the visible cursor, else -1
    std::vector<int> rows;          ///< the rows that may need drawing, from the top
    bool cursor_row_first = false;  ///< its row drawn first, else last
    bool by_looks = false;          ///< the cells of each looks together, else row by row
    bool draws_cursor_row() const {
      return std::find(rows.begin(), rows.end(), cursor_row) != rows.end();
    }
  };

  Pen pen() const;
  void take_up(const Pen& pen);
  void draw(std::string& out, const ScreenImage& image, const Plan& plan);
  void notice(std::string& out, int image_cols, int rows, int cols);
  void clear(std::string& out, const ScreenImage* image, int rows, int cols);
  void border(std::string& out, const ScreenImage& image, int rows, int cols);
  void paint_row(std::string& out, const ScreenImage& image, int row, bool full, int cols,
                 const std::optional<CellStyle>& looks);
  /// Whether the terminal shows `row` of `image` already (never in a full paint).
  bool as_drawn(const ScreenImage& image, int row, bool full) const;
  /// Whether the cell is drawn in the pass of `looks` (every cell without).
  bool in_pass(const ScreenImage& image, int row, int col,
               const std::optional<CellStyle>& looks) const;
  /// The cells `from` to `to` (not included) of `row` now show what `image` holds.
  void shown(const ScreenImage& image, int row, int from, int to);
  int erase_run(std::string& out, const ScreenImage& image, int row, int col, bool full, int cols);
  void reach_and_put(std::string& out, const ScreenImage& image, int row, int col, int cols);
  bool wanted(const ScreenImage& image, int row, int col, bool full) const;
  void put_cell(std::string& out, const ScreenImage& image, int row, int col, int cols);
  void put(std::string& out, int row, int col, const std::string& text, int cols);
  /// The motions along rows or columns: an address of the place, and forward and back one
  /// step and by a count.
  struct Axis {
    const std::string& address;
    const std::string& one_on;
    const std::string& on;
    const std::string& one_back;
    const std::string& back;
  };

  /// A part of a cursor motion: one of the terminal's strings said `times` over, or (with
  /// `times` 0) a parametrised one filled in with `p1` and `p2`.
  struct Part {
    const std::string* capability = nullptr;
    int p1 = 0, p2 = 0;
    int times = 0;
  };
  /// A cursor motion of up to three parts (up or down, to the row's start, along the row) and
  /// its size in bytes: `std::string::npos` where the terminal lacks a part; none stays.
  struct Motion {
    std::array<Part, 3> parts{};
    int count = 0;
    std::size_t size = 0;
    /// This motion and then `next`.
    Motion then(const Motion& next) const;
  };

  /// `capability`, one of the painter's parametrised strings, with `p1` and `p2` filled in
  /// (valid until the next call).
  const std::string& formatted(const std::string& capability, int p1, int p2 = 0) const;
  Motion filled(const std::string& capability, int p1, int p2 = 0) const;
  Motion said(const std::string& step, int times) const;
  static void shortest(Motion& best, const Motion& candidate);
  /// The shortest way on `axis` from `from` (-1: not known) to `to`.
  Motion on_axis(const Axis& axis, int from, int to) const;
  /// The shortest way along a row from column `from` (-1: not known) to `to`.
  Motion along(int from, int to) const;
  /// The shortest bytes that take the cursor to `row`, `col`.
  std::string move_bytes(int row, int col) const;
  void move_to(std::string& out, int row, int col);
  void leaving(const std::string& out);
  void return_to_cursor(std::string& out, int row, int col, const std::optional<Saved>& start);
  void set_style(std::string& out, const CellStyle& style);
  void show_cursor(std::string& out, bool shown);
  void plain_looks(std::string& out);
  void set_acs(std::string& out, bool acs);
  CellStyle style_of(const ScreenImage& image, const Cell& cell) const;
  bool blank(const ScreenImage& image, const Cell& cell) const;
  bool same_blank(const CellStyle& a, const CellStyle& b) const;
  bool can_erase() const;

  TerminalCaps caps_;
  mutable std::array<std::vector<std::string>, 7> counts_;   ///< see `formatted`: by value
  mutable std::vector<std::vector<std::string>> addresses_;  ///< `cup` by row and column
  mutable std::string scratch_;                              ///< a value not kept
  GlyphTable glyphs_;                                        ///< how every code is drawn
  bool uses_acs_ = false;                ///< some glyph is in the alternate character set
  bool sgr0_ends_acs_ = false;           ///< plain looks leave the alternate character set
  std::optional<bool> acs_;              ///< the alternate character set is in force, when known
  std::optional<ScreenImage> drawn_;     ///< what the terminal shows, when it shows an image
  bool notice_ = false;                  ///< the too-small notice is showing
  int row_ = -1, col_ = -1;              ///< the terminal's cursor; -1 when not known
  int top_ = 0, left_ = 0;               ///< where the screen's first cell stands
  std::optional<CellStyle> style_;       ///< the looks in force, when known
  CellStyle erased_;                     ///< the looks of the blanks the last clear left
  int cursor_shown_ = -1;                ///< 1 shown, 0 hidden, -1 not known
  std::optional<Saved> saved_;           ///< what the terminal's saved cursor holds, when known
  const std::string* update_ = nullptr;  ///< the bytes of the update being made
  bool moved_off_ = false;               ///< the cursor has left its place in this update
  std::optional<Leaving> leave_;         ///< how it left, when in the update's own bytes
  bool repainted_ = false;               ///< the last paint cleared the terminal
  bool first_row_may_go_ = false;        ///< see `first_row_may_go`
};

}  // namespace kw::platform
