#include "platform/terminal/screen_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kw::platform {
namespace {

/// An xterm's cursor strings with the looks and colours spelt out, so that the bytes read.
TerminalCaps test_caps() {
  TerminalCaps caps;
  caps.clear = "{clear}";
  caps.sgr0 = "{0}";
  caps.bold = "{bold}";
  caps.blink = "{blink}";
  caps.underline = "{ul}";
  caps.reverse = "{rev}";
  caps.cursor_shown = "{show}";
  caps.cursor_hidden = "{hide}";
  caps.cuf1 = "\x1b[C";
  caps.cub1 = "\b";
  caps.cup = "\x1b[%i%p1%d;%p2%dH";
  caps.hpa = "\x1b[%i%p1%dG";
  caps.vpa = "\x1b[%i%p1%dd";
  caps.cuf = "\x1b[%p1%dC";
  for (int c = 0; c < 16; ++c) caps.fg.push_back("{f" + std::to_string(c) + "}");
  for (int c = 0; c < 16; ++c) caps.bg.push_back("{b" + std::to_string(c) + "}");
  return caps;
}

/// `test_caps` with the erasing of an xterm: to the end of the line, a count of columns, and
/// both with the background in force.
TerminalCaps erasing_caps() {
  TerminalCaps caps = test_caps();
  caps.el = "{el}";
  caps.ech = "\x1b[%p1%dX";
  caps.bce = true;
  return caps;
}

/// `erasing_caps` with every motion of an xterm whose driver passes a line feed unchanged:
/// rows up and down, one at a time and by a count, columns left by a count, the start of the
/// row and of the screen, and the saved cursor.
TerminalCaps moving_caps() {
  TerminalCaps caps = erasing_caps();
  caps.cud1 = "\n";
  caps.cuu1 = "\x1b[A";
  caps.cr = "\r";
  caps.home = "\x1b[H";
  caps.cub = "\x1b[%p1%dD";
  caps.cud = "\x1b[%p1%dB";
  caps.cuu = "\x1b[%p1%dA";
  caps.sc = "\x1b\x37";
  caps.rc = "\x1b\x38";
  return caps;
}

/// A terminal of 80 by 25 that understands the strings of `moving_caps`, without wrap at the
/// edge: what a painter's bytes leave on it.
class TerminalModel {
 public:
  struct Looks {
    int fg = -1, bg = -1;
    bool bold = false, blink = false;
  };
  struct Shown {
    std::string glyph = " ";
    Looks looks;
  };

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '{') {
        const std::size_t end = bytes.find('}', i);
        look(bytes.substr(i + 1, end - i - 1));
        i = end + 1;
      } else if (bytes.compare(i, 2, "\x1b\x37") == 0) {
        saved_ = {row_, col_, looks_};
        i += 2;
      } else if (bytes.compare(i, 2, "\x1b\x38") == 0) {
        std::tie(row_, col_, looks_) = saved_;
        i += 2;
      } else if (bytes[i] == '\x1b') {
        i = control(bytes, i + 2);  // after ESC [
      } else if (bytes[i] == '\b') {
        col_ = std::max(col_ - 1, 0);
        ++i;
      } else if (bytes[i] == '\r') {
        col_ = 0;
        ++i;
      } else if (bytes[i] == '\n') {
        if (row_ == kRows - 1) ADD_FAILURE() << "a line feed on the last row scrolls";
        row_ = std::min(row_ + 1, kRows - 1);
        ++i;
      } else {
        // One character, of as many bytes as its UTF-8 lead byte says.
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        cells_[row_][col_] = Shown{bytes.substr(i, length), looks_};
        col_ = std::min(col_ + 1, kCols - 1);
        i += length;
      }
    }
  }
  const Shown& at(int row, int col) const { return cells_[row][col]; }
  std::pair<int, int> cursor() const { return {row_, col_}; }

 private:
  static constexpr int kCols = 80, kRows = 25;

  void look(const std::string& name) {
    if (name == "0") looks_ = Looks{};
    if (name == "bold") looks_.bold = true;
    if (name == "blink") looks_.blink = true;
    if (name[0] == 'f' || name[0] == 'b') {
      if (name.size() > 1 && std::isdigit(static_cast<unsigned char>(name[1]))) {
        (name[0] == 'f' ? looks_.fg : looks_.bg) = std::stoi(name.substr(1));
      }
    }
    if (name == "clear") {
      for (int row = 0; row < kRows; ++row) erase(row, 0, kCols);
      row_ = col_ = 0;
    }
    if (name == "el") erase(row_, col_, kCols - col_);
  }

  // The sequence whose parameters begin at `i`; returns where the next one begins.
  std::size_t control(const std::string& bytes, std::size_t i) {
    std::vector<int> numbers{0};
    for (; std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == ';'; ++i) {
      if (bytes[i] == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (bytes[i] - '0');
      }
    }
    const int n = std::max(numbers[0], 1);
    switch (bytes[i]) {
      case 'H':
        row_ = n - 1;
        col_ = std::max(numbers.size() > 1 ? numbers[1] : 1, 1) - 1;
        break;
      case 'A':
        row_ = std::max(row_ - n, 0);
        break;
      case 'B':
        row_ = std::min(row_ + n, kRows - 1);
        break;
      case 'C':
        col_ = std::min(col_ + n, kCols - 1);
        break;
      case 'D':
        col_ = std::max(col_ - n, 0);
        break;
      case 'G':
        col_ = n - 1;
        break;
      case 'd':
        row_ = n - 1;
        break;
      case 'X':
        erase(row_, col_, std::min(n, kCols - col_));
        break;
      default:
        ADD_FAILURE() << "unknown sequence ending in " << bytes[i];
    }
    return i + 1;
  }

  // Erased cells are blanks of the background in force (with no other looks).
  void erase(int row, int col, int count) {
    for (int c = col; c < col + count; ++c) cells_[row][c] = Shown{" ", {-1, looks_.bg}};
  }

  Shown cells_[kRows][kCols];
  Looks looks_;
  int row_ = 0, col_ = 0;
  std::tuple<int, int, Looks> saved_;
};

/// Every cell of `image` as `model` shows it: its glyph in its colours, a blank in its
/// background.
void expect_shows(const TerminalModel& model, const ScreenImage& image) {
  for (int row = 0; row < ScreenImage::kRows; ++row) {
    for (int col = 0; col < image.cols; ++col) {
      const Cell cell = image.at(row, col);
      const CellStyle style = cell_style(cell.attr, false, true);
      const TerminalModel::Shown& shown = model.at(row, col);
      ASSERT_EQ(shown.glyph, cp437_to_utf8(cell.ch)) << row << "," << col;
      ASSERT_EQ(shown.looks.bg, style.bg) << row << "," << col;
      if (shown.glyph != " ") {
        ASSERT_EQ(shown.looks.fg, style.fg) << row << "," << col;
      }
    }
  }
}

ScreenImage blank(int cols = 80) {
  ScreenImage image;
  image.cols = cols;
  image.cells.assign(ScreenImage::kRows * cols, Cell{});
  return image;
}

void set(ScreenImage& image, int row, int col, char ch, std::uint8_t attr = 0x07) {
  image.cells[row * image.cols + col] = Cell{std::uint8_t(ch), attr};
}

/// A painter that has drawn `image` in a terminal of 80 by 25.
struct Painted {
  explicit Painted(const ScreenImage& first) : painter(test_caps()), image(first) {
    full = painter.paint(image, 25, 80);
  }
  std::string paint() { return painter.paint(image, 25, 80); }
  ScreenPainter painter;
  ScreenImage image;
  std::string full;
};

TEST(ScreenPainter, FirstPaintClearsAndDrawsEveryCellOnce) {
  ScreenImage image = blank();
  set(image, 0, 0, 'A', 0x1E);  // yellow on blue
  image.cursor_row = 2;
  image.cursor_col = 5;
  Painted p(image);
  EXPECT_TRUE(p.full.starts_with("{0}{clear}{f11}{b4}A{f7}{b0} ")) << p.full;
  EXPECT_EQ(p.full.find("{f7}", p.full.find("{f7}") + 1), std::string::npos);  // looks once
  // The cursor's row drawn last to its end, where the column is not relied upon: an address of
  // the column is enough.
  EXPECT_TRUE(p.full.ends_with("\x1b[6G{show}")) << p.full;
  EXPECT_EQ(p.paint(), "");  // nothing changed: nothing sent
}

TEST(ScreenPainter, UpdatesSendOnlyWhatChangedWithTheShortestMoves) {
  ScreenImage image = blank();
  image.cursor_row = 2;
  image.cursor_col = 20;
  Painted p(image);
  struct Step {
    std::function<void(ScreenImage&)> change;
    std::string bytes;
  };
  const Step steps[] = {
      {[](ScreenImage& i) { i.cursor_col = 21; }, "\x1b[C"},   // a correct race key
      {[](ScreenImage& i) { i.cursor_col = 30; }, "\x1b[9C"},  // further on the row
      {[](ScreenImage& i) { i.cursor_col = 27; }, "\b\b\b"},   // a little way back
      {[](ScreenImage& i) { i.cursor_row = 9; }, "\x1b[10d"},  // down the same column
      {[](ScreenImage& i) { set(i, 9, 28, 'x'); },
       " x\b\b"},  // the blank in between is shorter than a move; same looks: no SGR
      {[](ScreenImage& i) { set(i, 9, 29, 'y', 0x0F); }, " x{f15}y\b\b\b"},
      {[](ScreenImage& i) { set(i, 0, 0, 'z', 0x8F); }, "{blink}\x1b[1;1Hz\x1b[10;28H"},
      {[](ScreenImage& i) { set(i, 0, 1, 'w'); }, "{0}{f7}{b0}\x1b[1;2Hw\x1b[10;28H"},
      {[](ScreenImage& i) { i.cursor_visible = false; }, "{hide}"},  // stays where it is
  };
  for (const Step& s : steps) {
    s.change(p.image);
    EXPECT_EQ(p.paint(), s.bytes);
  }
}

TEST(ScreenPainter, TheCursorComesBackByRestoreWhereThatIsShorterAndItsLooksWithIt) {
  const std::string save = "\x1b\x37", restore = "\x1b\x38";  // ESC 7, ESC 8
  TerminalCaps caps = test_caps();
  caps.sc = save;
  caps.rc = restore;
  ScreenImage image = blank();
  image.cursor_row = 2;
  image.cursor_col = 20;
  ScreenPainter painter(caps);
  painter.paint(image, 25, 80);
  struct Step {
    std::function<void(ScreenImage&)> change;
    std::string bytes;
  };
  const Step steps[] = {
      // Saved before the cursor leaves, restored after: shorter than the way back.
      {[](ScreenImage& i) { set(i, 0, 0, 'z'); }, save + "\x1b[1;1Hz" + restore},
      // The cell in the looks in force first, the other after: the restore brings the looks
      // back with the cursor.
      {[](ScreenImage& i) {
         set(i, 0, 1, 'w', 0x0F);
         set(i, 0, 2, 'x');
       },
       "\x1b[1;3Hx{f15}\b\bw" + restore},
      // Saved again with the looks of the first cell drawn, which the restore brings back.
      {[](ScreenImage& i) { set(i, 0, 3, 'v', 0x0F); }, "{f15}" + save + "\x1b[1;4Hv" + restore},
      {[](ScreenImage& i) { set(i, 0, 4, 'u'); }, "{f7}" + save + "\x1b[1;5Hu" + restore},
      {[](ScreenImage& i) { i.cursor_col = 21; }, "\x1b[C"},  // a key moves the cursor on
      {[](ScreenImage& i) { set(i, 0, 5, 't'); }, save + "\x1b[1;6Ht" + restore},
      {[](ScreenImage& i) { set(i, 2, 23, 's'); }, "  s" + restore},  // shorter than "\b\b\b"
      // The cursor moves on with the update: restored, then moved on from where it was saved.
      {[](ScreenImage& i) {
         set(i, 0, 6, 'r');
         i.cursor_col = 30;
       },
       "\x1b[1;7Hr" + restore + "\x1b[9C"},
      {[](ScreenImage& i) {
         set(i, 0, 7, 'n');
         i.cursor_col = 29;
       },
       save + "\x1b[1;8Hn" + restore + "\b"},
      // The way back is as short as saving and restoring: no save.
      {[](ScreenImage& i) { set(i, 2, 30, 'p'); }, " p\b\b"},
  };
  for (const Step& s : steps) {
    s.change(image);
    EXPECT_EQ(painter.paint(image, 25, 80), s.bytes);
  }
  // Something else drew elsewhere: where the cursor is saved already, restoring it is enough.
  image.cursor_col = 30;  // where it was saved last
  painter.paint(image, 25, 80);
  painter.drawn_over(24, 3);
  EXPECT_EQ(painter.paint(image, 25, 80), restore);
  // Near where it is saved, restoring it and moving on is shorter than an address.
  painter.drawn_over(24, 3);
  image.cursor_col = 32;
  EXPECT_EQ(painter.paint(image, 25, 80), restore + "\x1b[2C");
  // After a resize the terminal's saved cursor is not relied upon.
  image.cursor_col = 21;  // where it was saved
  painter.paint(image, 25, 80);
  painter.invalidate();
  painter.paint(image, 25, 80);
  set(image, 0, 8, 'q');
  EXPECT_EQ(painter.paint(image, 25, 80), save + "\x1b[1;9Hq" + restore);
  set(image, 0, 9, 'o');
  EXPECT_EQ(painter.paint(image, 25, 80), "\x1b[1;10Ho" + restore);
}

void put_text(ScreenImage& image, int row, int col, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) set(image, row, col + int(i), text[i], attr);
}

/// A lesson-like screen: blanks on blue, six lines of text, a grey box with a title and a red
/// status row across the screen.
ScreenImage text_screen() {
  ScreenImage image = blank();
  for (Cell& cell : image.cells) cell.attr = 0x17;
  const std::string line = "the quick brown fox jumps over a lazy dog";
  for (int i = 1; i <= 6; ++i) put_text(image, 3 * i, 20, line, 0x1F);
  for (int row = 19; row <= 21; ++row) put_text(image, row, 10, std::string(60, ' '), 0x70);
  put_text(image, 20, 12, "Press a key", 0x70);
  put_text(image, 24, 0, std::string(80, ' '), 0x4E);
  put_text(image, 24, 2, "F1 help", 0x4E);
  image.cursor_row = 3;
  image.cursor_col = 20;
  return image;
}

TEST(ScreenPainter, EachJumpTakesTheShortestMotionTheTerminalHas) {
  struct Jump {
    TerminalCaps caps;
    int from_row, from_col, to_row, to_col;
    std::string bytes;
  };
  const Jump jumps[] = {
      {moving_caps(), 2, 20, 2, 21, "\x1b[C"},  // a typed key
      {moving_caps(), 2, 20, 2, 17, "\b\b\b"},
      {moving_caps(), 2, 20, 2, 12, "\x1b[8D"},  // a count is shorter than the column
      {moving_caps(), 2, 20, 2, 0, "\r"},
      {moving_caps(), 2, 20, 3, 20, "\n"},
      {moving_caps(), 2, 20, 4, 18, "\n\n\b\b"},
      {moving_caps(), 2, 20, 3, 0, "\n\r"},
      {moving_caps(), 2, 20, 1, 20, "\x1b[A"},
      {moving_caps(), 2, 20, 9, 20, "\x1b[7B"},
      {moving_caps(), 15, 20, 12, 20, "\x1b[3A"},
      {moving_caps(), 2, 20, 0, 0, "\x1b[H"},
      {moving_caps(), 2, 20, 12, 40, "\x1b[13;41H"},  // far in both: an address
      // Without the one-step motions (a driver that sends a line feed as CR LF leaves them
      // out), and without counts: rows and columns by address.
      {test_caps(), 2, 20, 3, 20, "\x1b[4d"},
      {test_caps(), 2, 20, 2, 0, "\x1b[1G"},
      {test_caps(), 2, 20, 3, 21, "\x1b[4;22H"},
  };
  for (const Jump& jump : jumps) {
    ScreenPainter painter(jump.caps);
    ScreenImage image = blank();
    image.cursor_row = jump.from_row;
    image.cursor_col = jump.from_col;
    TerminalModel model;
    model.feed(painter.paint(image, 25, 80));
    image.cursor_row = jump.to_row;
    image.cursor_col = jump.to_col;
    const std::string bytes = painter.paint(image, 25, 80);
    model.feed(bytes);
    EXPECT_EQ(bytes, jump.bytes) << jump.to_row << "," << jump.to_col;
    EXPECT_EQ(model.cursor(), std::make_pair(jump.to_row, jump.to_col)) << bytes;
  }
}

/// A few cells of `image` changed at random, in one of a few looks, and the cursor moved,
/// shown or hidden: the kind of update a program makes, anywhere on the screen.
void change_at_random(ScreenImage& image, std::mt19937& random) {
  const std::uint8_t looks[] = {0x1C, 0x0C, 0x10, 0x17, 0x1F, 0x4E};
  const char glyphs[] = {' ', ',', '/', 'O', '\xDB', '\xB2'};
  const int row = int(random() % 24), col = int(random() % 76);
  for (int n = int(random() % 12); n >= 0; --n) {
    set(image, (row + int(random() % 3)) % 25, (col + int(random() % 8)) % 80, glyphs[random() % 6],
        looks[random() % 6]);
  }
  if (random() % 2 == 0) {
    image.cursor_row = int(random() % 25);
    image.cursor_col = int(random() % 80);
  }
  image.cursor_visible = random() % 5 != 0;
}

TEST(ScreenPainter, EveryUpdateLeavesTheTerminalShowingTheScreenWhateverItsMotions) {
  TerminalCaps without_line_feed = moving_caps();
  without_line_feed.cud1.clear();
  without_line_feed.cr.clear();
  TerminalCaps without_save = moving_caps();
  without_save.sc.clear();
  without_save.rc.clear();
  for (const TerminalCaps& caps : {moving_caps(), without_line_feed, without_save, test_caps()}) {
    std::mt19937 random(26);
    ScreenPainter painter(caps);
    ScreenImage image = text_screen();
    TerminalModel model;
    for (int update = 0; update < 200; ++update) {
      model.feed(painter.paint(image, 25, 80));
      expect_shows(model, image);
      if (image.cursor_visible) {
        ASSERT_EQ(model.cursor(), std::make_pair(image.cursor_row, image.cursor_col)) << update;
      }
      change_at_random(image, random);
    }
  }
}

TEST(ScreenPainter, AFullScreenLeavesItsBlanksToTheClearAndToErasing) {
  const ScreenImage image = text_screen();
  ScreenPainter painter(erasing_caps());
  const std::string bytes = painter.paint(image, 25, 80);
  TerminalModel model;
  model.feed(bytes);
  expect_shows(model, image);
  // The texts' 264 characters, and for each of the ten pieces a move and a change of looks
  // or an erase: a quarter of a byte a cell.
  EXPECT_LE(bytes.size(), 500u) << bytes;
  EXPECT_NE(bytes.find("{b4}{clear}"), std::string::npos) << "cleared to the commonest blank";

  // Without the background erase, every blank in colour is drawn, and the screen is the same.
  TerminalCaps plain = erasing_caps();
  plain.bce = false;
  ScreenPainter drawing(plain);
  const std::string every_cell = drawing.paint(image, 25, 80);
  TerminalModel drawn;
  drawn.feed(every_cell);
  expect_shows(drawn, image);
  EXPECT_GE(every_cell.size(), 2000u);
}

TEST(ScreenPainter, UpdatesEraseLongRunsOfBlanksAndStayRight) {
  ScreenImage image = text_screen();
  ScreenPainter painter(erasing_caps());
  TerminalModel model;
  model.feed(painter.paint(image, 25, 80));
  struct Step {
    std::function<void(ScreenImage&)> change;
    std::size_t most;  // bytes
  };
  const Step steps[] = {
      {[](ScreenImage& i) { put_text(i, 3, 20, std::string(41, ' '), 0x17); }, 12},  // ech
      {[](ScreenImage& i) { put_text(i, 24, 0, std::string(80, ' '), 0x4E); }, 30},  // el
      {[](ScreenImage& i) { put_text(i, 20, 12, "Go", 0x70); }, 26},
      {[](ScreenImage& i) { put_text(i, 6, 20, "THE", 0x1E); }, 24},  // in another colour
      {[](ScreenImage& i) { i.cursor_col = 21; }, 3},
  };
  for (const Step& step : steps) {
    step.change(image);
    const std::string bytes = painter.paint(image, 25, 80);
    model.feed(bytes);
    expect_shows(model, image);
    EXPECT_LE(bytes.size(), step.most) << bytes;
  }
}

TEST(ScreenPainter, PagesWithABlankFirstRowNeedNo25thRow) {
  // The hub's pages: in a terminal of 24 rows they stand without their first row, which is
  // blank; a painter of other screens shows the notice there.
  ScreenImage image = blank();
  image.cells[1 * 80 + 3].ch = 'T';   // the title, row 2 from 1
  image.cells[24 * 80 + 3].ch = 'Z';  // the last row
  image.cursor_row = 23;
  image.cursor_col = 10;
  ScreenPainter hub(erasing_caps());
  hub.first_row_may_go();
  EXPECT_TRUE(hub.shows(80, 24, 80));
  EXPECT_FALSE(hub.shows(80, 23, 80));
  const std::string page = hub.paint(image, 24, 80);
  // Row 2 on the terminal's first row, right after the clear; the last row on its 24th; the
  // cursor on row 23 of its 24.
  EXPECT_TRUE(page.starts_with("{0}{clear}{f7}{b0}   T{el}")) << page;
  EXPECT_NE(page.find("\x1b[24d   Z"), std::string::npos) << page;
  EXPECT_TRUE(page.ends_with("\x1b[23;1H{el}\x1b[11G{show}")) << page;
  ScreenPainter practice(erasing_caps());
  EXPECT_FALSE(practice.shows(80, 24, 80));
  EXPECT_NE(practice.paint(image, 24, 80).find("needs a terminal"), std::string::npos);
  // Too narrow, the hub's notice asks for the columns, and for a row only where 24 are lacking.
  struct Small {
    bool hub;
    int rows;
    const char* needed;
    const char* asked;  // on the notice's second line, at 70 columns
  };
  const Small smalls[] = {
      {true, 24, "a terminal of 80 by 24:", "\x1b[2;1Hwider, or press"},
      {true, 23, "a terminal of 80 by 24:", "\x1b[2;1Hwider and one row taller"},
      {false, 24, "a terminal of 80 by 25:", "\x1b[2;1Hwider and one row taller"},
  };
  for (const Small& small : smalls) {
    ScreenPainter painter(test_caps());
    if (small.hub) painter.first_row_may_go();
    const std::string notice = painter.paint(image, small.rows, 70);
    EXPECT_NE(notice.find(small.needed), std::string::npos) << notice;
    EXPECT_NE(notice.find(small.asked), std::string::npos) << notice;
  }
}

TEST(ScreenPainter, ASmallTerminalShowsTheNoticeUntilItIsLargeEnough) {
  ScreenPainter painter(test_caps());
  const ScreenImage image = blank();
  const std::string notice = painter.paint(image, 24, 80);
  EXPECT_EQ(notice,
            "{0}{clear}{hide}Keywise needs a terminal of 80 by 25: make this window one row "
            "taller, or press\x1b[2;1HCtrl+C to leave.");
  EXPECT_EQ(painter.paint(image, 24, 80), "");
  // Resized, and still small: the notice again, wrapped to the width, a word too long for it
  // broken, as many lines as there are rows.
  painter.invalidate();
  EXPECT_EQ(painter.paint(image, 25, 20),
            "{0}{clear}{hide}Keywise needs a\x1b[2;1Hterminal of 80 by\x1b[3;1H25: make this "
            "window\x1b[4;1H60 columns wider, or\x1b[5;1Hpress Ctrl+C to\x1b[6;1Hleave.");
  painter.invalidate();
  EXPECT_EQ(painter.paint(image, 2, 6), "{0}{clear}{hide}Keywis\x1b[2;1He");
  painter.invalidate();
  EXPECT_EQ(painter.paint(image, 0, 0), "{0}{clear}{hide}");
  const std::string screen = painter.paint(image, 25, 80);
  EXPECT_TRUE(screen.starts_with("{0}{clear}")) << screen.substr(0, 40);
  EXPECT_NE(screen.find("{f7}{b0}"), std::string::npos);
}

TEST(ScreenPainter, FortyColumnsAreOneTerminalColumnACellCentredInTheBorderColour) {
  ScreenImage image = blank(40);
  image.border = 1;  // blue
  image.cursor_row = 1;
  image.cursor_col = 3;
  Painted p(image);
  const std::string margin(20, ' ');
  EXPECT_TRUE(p.full.starts_with("{0}{clear}{f7}{b4}" + margin + "\x1b[61G" + margin + "\x1b[2;1H" +
                                 margin))
      << p.full.substr(0, 120);
  EXPECT_NE(p.full.find("{b0}\x1b[1;21H "), std::string::npos);  // the screen's first cell
  EXPECT_TRUE(p.full.ends_with("\x1b[24G{show}")) << p.full.substr(p.full.size() - 40);
  set(p.image, 1, 3, 'K');
  EXPECT_EQ(p.paint(), "K\b");
  p.image.border = 2;  // a new border colour: all drawn again
  EXPECT_TRUE(p.paint().starts_with("{0}{clear}{f7}{b2}" + margin));
}

TEST(ScreenPainter, ALargerTerminalShowsTheScreenInTheMiddle) {
  TerminalCaps caps = test_caps();
  caps.bce = true;  // clearing fills with the background: no blanks to send for the border
  ScreenPainter painter(caps);
  ScreenImage image = blank();
  image.border = 12;  // light red
  set(image, 0, 0, 'A');
  image.cursor_row = 24;
  const std::string bytes = painter.paint(image, 30, 100);
  EXPECT_TRUE(bytes.starts_with("{0}{f7}{b9}{clear}{b0}\x1b[3;11HA")) << bytes.substr(0, 60);
  // Without colours, or on the monochrome adapter (which has no border), no border is drawn.
  ScreenPainter mono_painter(caps);
  image.mono = true;
  EXPECT_TRUE(mono_painter.paint(image, 30, 100).starts_with("{0}{clear}{f7}{b0}\x1b[3;11HA"));
}

TEST(ScreenPainter, MonochromeAndColourlessTerminalsGetNoColours) {
  ScreenImage mono = blank();
  mono.mono = true;
  set(mono, 0, 0, 'a', 0x70);  // inverse
  set(mono, 0, 1, 'b', 0x01);  // underlined
  set(mono, 0, 2, 'c', 0x00);  // hidden
  mono.cursor_row = 24;
  Painted p(mono);
  // Light grey on black, the adapter's two colours, whatever the attribute.
  EXPECT_TRUE(p.full.starts_with("{0}{clear}{rev}{f7}{b0}a{0}{ul}{f7}{b0}b{0}{f7}{b0} "))
      << p.full.substr(0, 80);

  // Without colours the monochrome looks stand for the colours; blanks are never underlined.
  TerminalCaps plain = test_caps();
  plain.fg.clear();
  plain.bg.clear();
  ScreenPainter painter(plain);
  ScreenImage colour = blank();
  set(colour, 0, 0, 'a', 0x1F);
  set(colour, 0, 1, 'b');
  colour.cursor_row = 24;
  const std::string bytes = painter.paint(colour, 25, 80);
  // The blanks are the clear's: without colours there is only one background.
  EXPECT_EQ(bytes, "{0}{clear}{bold}a{0}b\x1b[25;1H{show}");
  // Blanks are never underlined without colours: a colour screen's blank rows would be lines.
  ScreenPainter underlining(plain);
  ScreenImage lines = blank();
  set(lines, 0, 0, 'b', 0x01);  // underlined
  set(lines, 0, 1, ' ', 0x01);
  set(lines, 0, 2, 'c', 0x70);  // inverse
  lines.cursor_row = 24;
  // (The blank drawn in plain looks costs less than a move and then the plain looks.)
  EXPECT_EQ(underlining.paint(lines, 25, 80), "{0}{clear}{ul}b{0} {rev}c\x1b[25;1H{show}");
}

TEST(ScreenPainter, LinesComeFromTheAlternateCharacterSetWhereTheLocaleLacksThem) {
  TerminalCaps caps = test_caps();
  caps.acsc = "llqqkkxx";
  caps.enter_acs = "{acs}";
  caps.exit_acs = "{/acs}";
  caps.sgr0 = "{/acs}{0}";  // plain looks leave the alternate set too
  ScreenPainter painter(caps, Charset("ANSI_X3.4-1968"));
  ScreenImage image = blank();
  const char row[] = {'\xC9', '\xCD', '\xBB', 'a', '\x82', '\xBA'};  // ╔═╗aé║
  for (int col = 0; col < 6; ++col) set(image, 0, col, row[col]);
  set(image, 1, 0, '\xCD', 0x0F);
  image.cursor_row = 24;
  const std::string bytes = painter.paint(image, 25, 80);
  EXPECT_TRUE(bytes.starts_with("{/acs}{0}{clear}{f7}{b0}{acs}lqk{/acs}ae{acs}x{/acs} "))
      << bytes.substr(0, 80);
  EXPECT_NE(bytes.find("{f15}{acs}\x1b[2;1Hq"), std::string::npos);
}

}  // namespace
}  // namespace kw::platform
