/*
 * Checks how colour, cursor place, cursor shape and video mode reach the screen on the different
 * machine types. Apart from the digit split, a test builds a Rig for one type, sets the fields of
 * its screen state that serve as arguments, makes the call and looks at the emulated screen, the
 * state or the console text. Tests that compare later console output take the console's length
 * first.
 */
#include "screen/screen_state.h"

#include <gtest/gtest.h>

#include "screenlib/screenlib.h"
#include "tests/testkit/screen_rig.h"

namespace kw::screen {
namespace {

const std::string kEsc = "\x1B";

TEST(AnsiAttribute, SendsTheTabledTextsOnlyWhenTheAttributeChanges) {
  Rig r(kAnsi);
  ScreenState& s = r.io.screen;
  // -1 equals none of the tabled attributes, so the first one, 0, has to be sent whatever
  // last_attr held before.
  s.last_attr = -1;
  const std::pair<i16, std::string> table[] = {
      {0, "[8m"}, {7, "[0m"}, {15, "[0;1m"}, {112, "[0;7;37m"}, {240, "[5;7;37m"}};
  for (const auto& [attr, text] : table) {
    const std::size_t from = r.host.console().size();
    s.text_attr = attr;
    send_ansi_attribute(r.rt, s);
    EXPECT_EQ(r.console_since(from), kEsc + text) << attr;
    EXPECT_EQ(s.last_attr, attr);
    // text_attr now equals last_attr, so this call must add nothing to the console.
    send_ansi_attribute(r.rt, s);
    EXPECT_EQ(r.console_since(from), kEsc + text) << "sent twice: " << attr;
  }
}

TEST(AnsiAttribute, OutsideTheTableSendsNothingButIsRemembered) {
  Rig r(kAnsi);
  ScreenState& s = r.io.screen;
  locate(r.rt, s, 12, 34);
  const std::size_t from = r.host.console().size();
  s.text_attr = 30;
  send_ansi_attribute(r.rt, s);
  EXPECT_EQ(r.console_since(from), "");
  // 30 is remembered although no text went out, which makes the 7 that follows a change again.
  EXPECT_EQ(s.last_attr, 30);
  s.text_attr = 7;  // back in the table: its text is sent
  send_ansi_attribute(r.rt, s);
  EXPECT_EQ(r.console_since(from), kEsc + "[0m");
}

TEST(ScreenLocate, AnsiHomesEndsTheConsoleLineThenPositions) {
  Rig r(kAnsi);
  r.rt.print("abc");
  ScreenState& s = r.io.screen;
  const std::size_t from = r.host.console().size();
  locate(r.rt, s, 3, 5);
  // Home takes three characters and the final position six. The line end between them is not
  // compared directly but shows in the print column, which is back at 1 after "abc".
  const std::string sent = r.console_since(from);
  EXPECT_EQ(sent.substr(0, 3), kEsc + "[H");
  EXPECT_EQ(sent.substr(sent.size() - 6), kEsc + "[3;5H");
  EXPECT_EQ(r.rt.print_column(), 1);
  EXPECT_EQ(r.pc.screen().cursor(), (platform::Place1{3, 5}));
  EXPECT_EQ(ansi_position(12, 34), kEsc + "[12;34H");
}

TEST(ScreenLocate, LibraryVariantsMoveTheCursorAndPlainConsoleDoesNot) {
  for (const i16 type : {kBiosDirect, kBiosText, kAltVideo}) {
    Rig r(type);
    locate(r.rt, r.io.screen, 25, 80);
    EXPECT_EQ(r.pc.screen().cursor(), (platform::Place1{25, 80})) << type;
  }
  for (const i16 type : {i16{kPlainConsole}, i16{0}, i16{6}}) {
    Rig r(type);
    // Comparing the whole image covers the cells as well as the cursor.
    const platform::ScreenImage before = r.pc.screen();
    locate(r.rt, r.io.screen, 25, 80);
    EXPECT_EQ(r.pc.screen(), before) << type;
    EXPECT_EQ(r.host.console(), "") << type;
  }
}

TEST(CursorShape, EachVariantHidesAndShowsInItsOwnWay) {
  Rig bios(kBiosDirect);
  screen_cursor_off(bios.rt, bios.io.screen);
  EXPECT_FALSE(bios.pc.screen().cursor_visible);
  bios.io.screen.cursor_top = 6;
  bios.io.screen.cursor_bottom = 7;
  screen_cursor_shape(bios.rt, bios.io.screen);
  EXPECT_TRUE(bios.pc.screen().cursor_visible);

  Rig ansi(kAnsi);
  screen_cursor_off(ansi.rt, ansi.io.screen);
  EXPECT_EQ(ansi.host.console(), kEsc + "[5h" + kEsc + "[h");
  EXPECT_EQ(ansi.io.screen.ansi_text, kEsc + "[h");
  const std::size_t from = ansi.host.console().size();
  ansi.io.screen.cursor_top = 6;
  screen_cursor_shape(ansi.rt, ansi.io.screen);
  EXPECT_EQ(ansi.console_since(from), kEsc + "[5l" + kEsc + "[l");

  Rig alt(kAltVideo);
  alt.io.screen.cursor_top = 6;
  alt.io.screen.cursor_bottom = 7;
  // This variant replaces the 6 and 7 asked for by 0 and 15, and hiding then overwrites
  // cursor_top, so the caller's shape is not kept.
  screen_cursor_shape(alt.rt, alt.io.screen);
  EXPECT_EQ(alt.io.screen.cursor_top, 0);
  EXPECT_EQ(alt.io.screen.cursor_bottom, 15);
  screen_cursor_off(alt.rt, alt.io.screen);
  EXPECT_EQ(alt.io.screen.cursor_top, kHiddenCursorTop);
  EXPECT_FALSE(alt.pc.screen().cursor_visible);
}

TEST(SetMode, BiosSetsTheModeAltClearsAndTheOthersDoNothing) {
  Rig bios(kBiosText);
  bios.io.screen.video_mode = 1;
  screen_set_mode(bios.rt, bios.io.screen);
  EXPECT_EQ(bios.pc.screen().cols, 40);

  Rig ansi(kAnsi);
  ansi.io.screen.video_mode = 1;
  screen_set_mode(ansi.rt, ansi.io.screen);
  EXPECT_EQ(ansi.pc.screen().cols, 80);
  EXPECT_EQ(ansi.host.console(), "");

  Rig alt(kAltVideo);
  // Text goes onto the screen first, since the search below would also succeed on a screen that
  // was blank from the start.
  locate(alt.rt, alt.io.screen, 2, 2);
  screenlib::alt_write_text(alt.pc, 15, "text");
  screen_set_mode(alt.rt, alt.io.screen);
  EXPECT_EQ(alt.pc.screen().text().find("text"), std::string::npos);
}

TEST(SplitDigits, FourLowDigitsAreTheForegroundFourHighTheBackground) {
  // 0x8F is 8 * 16 + 15 and 30 is 1 * 16 + 14. Both digits keep their four bits here;
  // split_attribute reduces them to 0..7.
  const std::tuple<i16, i16, i16> cases[] = {
      {0x8F, 15, 8}, {30, 14, 1}, {0, 0, 0}, {255, 15, 15}, {112, 0, 7}};
  for (const auto& [attr, fg, bg] : cases) {
    ScreenState s;
    s.text_attr = attr;
    split_attribute_digits(s);
    EXPECT_EQ(s.fg_colour, fg) << attr;
    EXPECT_EQ(s.bg_colour, bg) << attr;
  }
}

}  // namespace
}  // namespace kw::screen
