#include "platform/terminal/keyboard_guide.h"

#include <gtest/gtest.h>

#include <string>

namespace kw::platform {
namespace {

/// Strings that read: a move is {R,C} (from 0), the looks are spelt out.
TerminalCaps readable_caps() {
  TerminalCaps caps;
  caps.sgr0 = "{0}";
  caps.reverse = "{rev}";
  caps.cup = "{%p1%d,%p2%d}";
  caps.hpa = "{,%p1%d}";
  caps.el = "{el}";
  caps.ech = "{X%p1%d}";
  caps.bce = true;
  for (int c = 0; c < 8; ++c) caps.bg.push_back("{b" + std::to_string(c) + "}");
  return caps;
}

/// Keys Q (left little), H (right index), a right Shift, and the space bar; capital Q takes
/// the right Shift.
GuideKeyboard tiny_keyboard() {
  GuideKeyboard keyboard;
  keyboard.keys = {{1, 2, U"Q", 0}, {2, 8, U"H", 5}, {3, 12, U"Shift", 8}, {4, 4, U"   ", 4}};
  keyboard.lights = {{U'q', {0}}, {U'Q', {0, 2}}, {U'h', {1}}};
  keyboard.space_bar = 3;
  return keyboard;
}

/// A screen with `text` on row 5 and the cursor at column `col` of it.
ScreenImage screen(const std::string& text, int col, bool cursor_visible = true) {
  ScreenImage image;
  image.cells.assign(ScreenImage::kRows * image.cols, Cell{});
  for (std::size_t i = 0; i < text.size(); ++i) image.cells[5 * 80 + i].ch = std::uint8_t(text[i]);
  image.cursor_row = 5;
  image.cursor_col = col;
  image.cursor_visible = cursor_visible;
  return image;
}

TEST(KeyboardGuide, LightsTheKeysOfTheCharacterUnderTheCursor) {
  const KeyboardGuide guide(tiny_keyboard(), readable_caps(), Charset());
  struct Case {
    const char* what;
    ScreenImage image;
    std::set<int> lit;
  };
  const Case cases[] = {
      {"a letter", screen("quiz hat", 0), {0}},
      {"a capital: its key and the other hand's Shift", screen("Quiz", 0), {0, 2}},
      {"a blank between two words: the space bar", screen("quiz hat", 4), {3}},
      {"the blank after a line's end", screen("quiz hat", 8), {}},
      {"a prompt's blank, nothing after it", screen("Your choice > ", 13), {}},
      {"a blank before any word", screen("   hat", 1), {}},
      {"a character the keyboard does not type", screen("quiz?", 4), {}},
      {"a hidden cursor", screen("quiz hat", 0, false), {}},
      {"a cursor beyond the row", screen("quiz hat", 80), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(guide.wanted(c.image), c.lit) << c.what;
}

TEST(KeyboardGuide, RedrawsOnlyTheKeysWhoseLightChanges) {
  KeyboardGuide guide(tiny_keyboard(), readable_caps(), Charset());
  // Drawn whole: the rows cleared, every key in its frame, the lit one in its finger's colour.
  const std::string full = guide.paint(screen("quiz hat", 0), 30, 9, true);
  EXPECT_EQ(full.substr(0, 24), "{0}{30,0}{el}{31,0}{el}{");
  EXPECT_NE(full.find("{32,10}\u2595{b1}Q{0}\u258F"), std::string::npos) << full;
  EXPECT_NE(full.find("\u2595H\u258F"), std::string::npos) << full;
  EXPECT_NE(full.find("\u2595Shift\u258F"), std::string::npos) << full;
  // The space bar is erased, not written, and its frame drawn after it.
  EXPECT_NE(full.find("\u2595{X3}{,16}\u258F"), std::string::npos) << full;
  // The same light again: nothing.
  EXPECT_EQ(guide.paint(screen("quiz hat", 0), 30, 9, false), "");
  // Q goes dark, H lights (the right index finger's cyan).
  EXPECT_EQ(guide.paint(screen("quiz hat", 5), 30, 9, false), "{32,11}{0}Q{33,17}{b6}H");
  EXPECT_EQ(guide.row(), 33);
  EXPECT_EQ(guide.col(), 18);
  // A capital lights its key and Shift; the blank after it lights the space bar.
  EXPECT_EQ(guide.paint(screen("Quiz hat", 0), 30, 9, false),
            "{33,17}{0}H{32,11}{b1}Q{34,21}{0}{b1}Shift");
  EXPECT_EQ(guide.paint(screen("Quiz hat", 4), 30, 9, false),
            "{32,11}{0}Q{34,21}Shift{35,13}{b5}{X3}");
}

TEST(KeyboardGuide, FollowsTheTerminalsLooks) {
  // Without colours (NO_COLOR) the light is inverse, and the space bar is written, as an
  // erase would not show it; in a locale without UTF-8 the keycaps are ASCII brackets.
  TerminalCaps caps = readable_caps();
  caps.bg.clear();
  KeyboardGuide guide(tiny_keyboard(), caps, Charset("ISO-8859-1"));
  const std::string full = guide.paint(screen("quiz hat", 4), 30, 9, true);
  EXPECT_NE(full.find("[{rev}   {0}]"), std::string::npos) << full;
  EXPECT_NE(full.find("[Q]"), std::string::npos) << full;
  EXPECT_EQ(full.find("\xe2"), std::string::npos) << full;  // no UTF-8 byte
}

}  // namespace
}  // namespace kw::platform
