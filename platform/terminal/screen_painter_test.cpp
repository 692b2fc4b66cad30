#include "platform/terminal/screen_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
  EXPECT_TRUE(p.full.ends_with("\x1b[3;6H{show}")) << p.full;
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
       "\x1b[C"
       "x\b\b"},  // same looks: no SGR
      {[](ScreenImage& i) { set(i, 9, 29, 'y', 0x0F); }, "{f15}\x1b[2Cy\b\b\b"},
      {[](ScreenImage& i) { set(i, 0, 0, 'z', 0x8F); }, "{blink}\x1b[1;1Hz\x1b[10;28H"},
      {[](ScreenImage& i) { set(i, 0, 1, 'w'); }, "{0}{f7}{b0}\x1b[1;2Hw\x1b[10;28H"},
      {[](ScreenImage& i) { i.cursor_visible = false; }, "{hide}"},  // stays where it is
  };
  for (const Step& s : steps) {
    s.change(p.image);
    EXPECT_EQ(p.paint(), s.bytes);
  }
}

TEST(ScreenPainter, ASmallTerminalShowsTheNoticeUntilItIsLargeEnough) {
  ScreenPainter painter(test_caps());
  const ScreenImage image = blank();
  const std::string notice = painter.paint(image, 24, 80);
  EXPECT_EQ(notice,
            "{0}{clear}{hide}Keywise needs a terminal of 80 by 25: please make this one "
            "larger.");
  EXPECT_EQ(painter.paint(image, 24, 80), "");
  // Resized, and still small: the notice again, wrapped to the width, a word too long for it
  // broken, as many lines as there are rows.
  painter.invalidate();
  EXPECT_EQ(painter.paint(image, 25, 20),
            "{0}{clear}{hide}Keywise needs a\x1b[2;1Hterminal of 80 by\x1b[3;1H25: please make "
            "this\x1b[4;1Hone larger.");
  painter.invalidate();
  EXPECT_EQ(painter.paint(image, 2, 6), "{0}{clear}{hide}Keywis\x1b[2;1He");
  painter.invalidate();
  EXPECT_EQ(painter.paint(image, 0, 0), "{0}{clear}{hide}");
  EXPECT_TRUE(painter.paint(image, 25, 80).starts_with("{0}{clear}{f7}{b0} "));
}

TEST(ScreenPainter, FortyColumnsAreOneTerminalColumnACellCentredInTheBorderColour) {
  ScreenImage image = blank(40);
  image.border = 1;  // blue
  image.cursor_row = 1;
  image.cursor_col = 3;
  Painted p(image);
  const std::string margin(20, ' ');
  EXPECT_TRUE(p.full.starts_with("{0}{clear}{f7}{b4}" + margin + "\x1b[1;61H" + margin +
                                 "\x1b[2;1H" + margin))
      << p.full.substr(0, 120);
  EXPECT_NE(p.full.find("{b0}\x1b[1;21H "), std::string::npos);  // the screen's first cell
  EXPECT_TRUE(p.full.ends_with("\x1b[2;24H{show}")) << p.full.substr(p.full.size() - 40);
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
  const std::string bytes = painter.paint(image, 30, 100);
  EXPECT_TRUE(bytes.starts_with("{0}{b9}{clear}{f7}{b0}\x1b[3;11HA")) << bytes.substr(0, 60);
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
  set(colour, 0, 0, 'a', 0x1F);  // bright
  set(colour, 0, 1, 'b', 0x01);  // underlined
  set(colour, 0, 2, ' ', 0x01);
  set(colour, 0, 3, 'c', 0x70);  // inverse
  const std::string bytes = painter.paint(colour, 25, 80);
  EXPECT_TRUE(bytes.starts_with("{0}{clear}{bold}a{0}{ul}b{0} {rev}c{0} ")) << bytes.substr(0, 60);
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
  const std::string bytes = painter.paint(image, 25, 80);
  EXPECT_TRUE(bytes.starts_with("{/acs}{0}{clear}{f7}{b0}{acs}lqk{/acs}ae{acs}x{/acs} "))
      << bytes.substr(0, 80);
  EXPECT_NE(bytes.find("{f15}{acs}\x1b[2;1Hq"), std::string::npos);
}

}  // namespace
}  // namespace kw::platform
