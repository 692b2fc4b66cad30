/*
 * Checks the composite screen operations and the differences between machine types. One sample
 * drawing is run on several types and compared with the image from `kBiosDirect`; other tests look
 * at the exact console text, single cells or the fields of `ScreenState`. `console_since` isolates
 * what one call sent from what was sent before it.
 */
#include "screen/screen_ops.h"

#include <gtest/gtest.h>

#include "screen/colours.h"
#include "tests/testkit/screen_rig.h"

namespace kw::screen {
namespace {

// A little drawing that uses every operation a screen is built with.
void draw_sample(Io& io) {
  io.colours.normal_colour = 7;
  io.shared.background_colour = 1;
  clear_activity_screen(io);
  print_at(io, 3, 10, 14, "Keywise");
  print(io, 7, " and more");
  print_at(io, 25, 70, 112, "last row");
  // The empty text draws nothing, but `print_at` still moves the cursor, so row 12, column 34 is
  // the final place that the comparison checks.
  print_at(io, 12, 34, 15, "");
  hide_cursor(io);
}

TEST(ScreenVariants, LibraryAndAnsiVariantsShowTheSameCharactersAndCursor) {
  Rig reference(kBiosDirect);
  draw_sample(reference.io);
  const platform::ScreenImage expected = reference.pc.screen();
  ASSERT_NE(expected.text().find("Keywise and more"), std::string::npos);
  // Characters and cursor are compared, but not attributes: type 4, for one, has no escape text
  // for the 14 used in the drawing.
  for (const i16 type : {kBiosText, kAnsi, kAltVideo}) {
    Rig r(type);
    draw_sample(r.io);
    const platform::ScreenImage shown = r.pc.screen();
    EXPECT_EQ(shown.text(), expected.text()) << type;
    EXPECT_EQ(shown.cursor(), expected.cursor()) << type;
    EXPECT_EQ(shown.cursor_visible, expected.cursor_visible) << type;
  }
}

TEST(ScreenVariants, PlainConsoleIgnoresPositionsAndRunsOn) {
  Rig r(kPlainConsole);
  print_at(r.io, 5, 10, 14, "ab");
  // Asks for row 1, column 1, yet the text lands after "ab", since `locate` moves nothing on this
  // type.
  print_at(r.io, 1, 1, 14, "cd");
  EXPECT_EQ(r.host.console(), "abcd");
  EXPECT_EQ(r.pc.screen().row_text(0).substr(0, 4), "abcd");
}

TEST(ScreenVariants, UnknownMachineTypeDoesNothing) {
  // 6 is past the last machine type, so the operations fall to their idle branches; fields such as
  // `screen_row` still change, but nothing is shown.
  Rig r(6);
  const platform::ScreenImage before = r.pc.screen();
  draw_sample(r.io);
  screen_clear(r.io);
  EXPECT_EQ(r.pc.screen(), before);
  EXPECT_EQ(r.host.console(), "");
}

TEST(ScreenPrint, DirectFillCommandFillsTheScreenButCode255InsideATextIsACharacter) {
  Rig r(kBiosDirect);
  locate(r.io, 10, 10);
  // Code 255 on its own is the fill command: it colours all cells and leaves the cursor at column
  // 10.
  print(r.io, 0x1E, "\xFF");
  const platform::ScreenImage filled = r.pc.screen();
  for (const platform::Cell& cell : filled.cells) EXPECT_EQ(cell, (platform::Cell{' ', 0x1E}));
  EXPECT_EQ(filled.cursor(), (platform::Place1{10, 10}));
  // Inside a longer text the same code is a character: "a" takes column 10, code 255 column 11 and
  // "b" column 12, so the cursor ends at 13. The literal is split because a "b" after \xFF would
  // be read as a hex digit.
  print(r.io, 7,
        "a\xFF"
        "b");
  EXPECT_EQ(r.pc.screen().at(platform::Place1{10, 11}).ch, 0xFF);
  EXPECT_EQ(r.pc.screen().cursor().col, 13);
}

TEST(ScreenPrint, AnsiPrintsTheBlankLineInPlainWhite) {
  Rig r(kAnsi);
  // Leaves 15 in force, so the blank line, although asked for in 15, has to send the change to 7
  // first.
  print(r.io, 15, "x");
  const std::size_t from = r.host.console().size();
  print(r.io, 15, kBlankLine);
  EXPECT_EQ(r.io.screen.text_attr, 7);
  EXPECT_EQ(r.console_since(from), "\x1B[0m" + std::string(kBlankLine));
}

TEST(ScreenClear, BiosSetsADueBorderOnceAndFillsInTheBackground) {
  Rig r(kBiosText);
  r.io.shared.background_colour = 2;
  // Differs from the background 2, so the check shows that the border comes from `border_pending`.
  r.io.screen.border_pending = 5;
  screen_clear(r.io);
  EXPECT_EQ(r.pc.screen().border, 5);
  EXPECT_EQ(r.io.screen.border_pending, kNoBorderDue);
  // Background 2 times 17 is 34, or 0x22.
  EXPECT_EQ(r.io.screen.text_attr, 0x22);
  EXPECT_EQ(r.pc.screen().at(platform::Place1{25, 80}), (platform::Cell{' ', 0x22}));
}

TEST(ScreenClear, AnsiHomesAndSendsTheEraseTexts) {
  Rig r(kAnsi);
  print_at(r.io, 5, 5, 7, "gone");
  const std::size_t from = r.host.console().size();
  screen_clear(r.io);
  const std::string sent = r.console_since(from);
  // The last 7 characters are the two erase texts, 3 and 4 characters long with their ESC.
  EXPECT_EQ(sent.substr(sent.size() - 7), "\x1B[J\x1B[2J");
  EXPECT_EQ(r.pc.screen().text().find("gone"), std::string::npos);
}

TEST(ClearToBackground, FillsInTheBackgroundAndLeavesTheCursorHome) {
  Rig r(kBiosDirect);
  r.io.shared.background_colour = 1;
  print_at(r.io, 7, 7, 7, "old");
  clear_to_background(r.io);
  const platform::ScreenImage shown = r.pc.screen();
  // The border is 1 because `clear_to_background` makes the background colour due before it
  // clears.
  EXPECT_EQ(shown.border, 1);
  EXPECT_EQ(shown.at(platform::Place1{7, 7}), (platform::Cell{' ', 0x11}));
  EXPECT_EQ(shown.cursor(), (platform::Place1{1, 1}));
  EXPECT_EQ(r.io.screen.work_attr, 0x11);
}

TEST(ShowCursor, MonochromeAdapterUsesItsOwnScanLines) {
  // The 1 is the `display_flag` of a monochrome adapter.
  Rig mono(block_for(kBiosDirect, 1));
  show_cursor(mono.io);
  EXPECT_EQ(mono.io.screen.cursor_top, 12);
  EXPECT_EQ(mono.io.screen.cursor_bottom, 13);
  Rig colour(kBiosDirect);
  show_cursor(colour.io);
  EXPECT_EQ(colour.io.screen.cursor_top, 6);
  EXPECT_EQ(colour.io.screen.cursor_bottom, 7);
  EXPECT_EQ(colour.io.screen.cursor_shown, 1);
  hide_cursor(colour.io);
  EXPECT_EQ(colour.io.screen.cursor_shown, 0);
  EXPECT_FALSE(colour.pc.screen().cursor_visible);
}

}  // namespace
}  // namespace kw::screen
