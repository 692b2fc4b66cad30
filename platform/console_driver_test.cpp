#include "platform/console_driver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/testkit/headless_host.h"

namespace kw::platform {
namespace {

class ConsoleDriverTest : public ::testing::Test {
 protected:
  // Row `row` of the screen without its trailing blanks.
  std::string row(int r) const {
    std::string text = display.image().row_text(r);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  std::uint8_t attr_at(int r, int c) const { return display.image().at(r, c).attr; }

  std::uint8_t bios[256] = {};
  Display display{false, bios};
  testkit::HeadlessHost host;
  ConsoleDriver console{display, host};
};

TEST_F(ConsoleDriverTest, WritesAtTheCursorWrapsAtTheLastColumnAndScrollsAtTheBottom) {
  display.set_cursor(0, 78);
  console.write("abc");
  EXPECT_EQ(display.image().row_text(0).substr(78), "ab");
  EXPECT_EQ(row(1), "c");
  EXPECT_EQ(display.cursor_row(), 1);
  EXPECT_EQ(display.cursor_col(), 1);

  display.set_cursor(24, 0);
  console.write("last\r\nnew");
  EXPECT_EQ(row(0), "c");  // everything moved up one row
  EXPECT_EQ(row(23), "last");
  EXPECT_EQ(row(24), "new");
  EXPECT_EQ(display.cursor_row(), 24);
}

TEST_F(ConsoleDriverTest, ControlCharacters) {
  console.write("abc\b\bX\r>\n!");
  EXPECT_EQ(row(0), ">Xc");  // 8 steps back without erasing, 13 returns to column 0
  EXPECT_EQ(row(1), " !");   // 10 moves down and keeps the column
  EXPECT_EQ(host.bells(), 0);
  console.write("\a\a");
  EXPECT_EQ(host.bells(), 2);
  EXPECT_EQ(row(1), " !");  // the bell writes nothing
  display.set_cursor(3, 0);
  console.write("\b");
  EXPECT_EQ(display.cursor_col(), 0);
}

TEST_F(ConsoleDriverTest, PositionsTheCursor) {
  struct Case {
    std::string sequence;
    int row, col;  // from 0
  };
  const Case cases[] = {
      {"\x1b[12;34H", 11, 33}, {"\x1b[5;7f", 4, 6},     {"\x1b[H", 0, 0},
      {"\x1b[;9H", 0, 8},      {"\x1b[3H", 2, 0},       {"\x1b[0;0H", 0, 0},
      {"\x1b[99;99H", 24, 79}, {"\x1b[25;80H", 24, 79},
  };
  for (const Case& c : cases) {
    display.set_cursor(10, 10);
    console.write(c.sequence);
    EXPECT_EQ(display.cursor_row(), c.row) << c.sequence.substr(1);
    EXPECT_EQ(display.cursor_col(), c.col) << c.sequence.substr(1);
  }
  EXPECT_EQ(row(0), "");  // no byte of a sequence reaches the screen
}

TEST_F(ConsoleDriverTest, SequenceSplitAcrossWrites) {
  console.write("\x1b");
  console.write("[2");
  console.write("0;4");
  console.write("Hx");
  EXPECT_EQ(row(19), "   x");
}

TEST_F(ConsoleDriverTest, GraphicRenditionGivesTheAttributesOfTheColourScheme) {
  struct Case {
    std::string sequence;
    std::uint8_t attr;
  };
  const Case cases[] = {
      {"\x1b[0m", 7},        {"\x1b[0;1m", 15}, {"\x1b[0;7;37m", 112},   {"\x1b[5;7;37m", 240},
      {"\x1b[0m\x1b[8m", 0}, {"\x1b[m", 7},     {"\x1b[0;31;44m", 0x14}, {"\x1b[0;1;5m", 0x8F},
  };
  for (const Case& c : cases) {
    console.write("\x1b[0m" + c.sequence);
    EXPECT_EQ(console.attribute(), c.attr) << c.sequence.substr(1);
  }
  console.write("\x1b[0;7;37m\x1b[1;1HA\x1b[0mB");
  EXPECT_EQ(attr_at(0, 0), 112);
  EXPECT_EQ(attr_at(0, 1), 7);
}

TEST_F(ConsoleDriverTest, ClearsTheScreenWithTheCurrentAttribute) {
  console.write("\x1b[1;1Htop\x1b[3;5Hmiddle\x1b[5;1Hbottom");
  console.write("\x1b[0;7;37m\x1b[3;7H\x1b[J");
  EXPECT_EQ(row(0), "top");
  EXPECT_EQ(row(2), "    mi");  // cleared from the cursor on
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(attr_at(2, 5), 7);
  EXPECT_EQ(attr_at(2, 6), 112);
  EXPECT_EQ(attr_at(24, 79), 112);
  EXPECT_EQ(display.cursor_row(), 2);  // J leaves the cursor where it is

  console.write("\x1b[2J");
  EXPECT_EQ(display.image().text(), std::string(24, '\n'));
  EXPECT_EQ(attr_at(0, 0), 112);
  EXPECT_EQ(display.cursor_row(), 0);
  EXPECT_EQ(display.cursor_col(), 0);
}

TEST_F(ConsoleDriverTest, HidesAndShowsTheCursor) {
  console.write("\x1b[5h\x1b[h");
  EXPECT_FALSE(display.image().cursor_visible);
  console.write("\x1b[5l\x1b[l");
  EXPECT_TRUE(display.image().cursor_visible);
  EXPECT_EQ(display.shape_top(), 6);  // the shape from before the hiding
  console.write("\x1b[h\x1b[7h");
  EXPECT_TRUE(display.image().cursor_visible);  // only mode 5 hides it
}

TEST_F(ConsoleDriverTest, DropsUnknownAndMalformedSequences) {
  // Each is dropped whole, or up to the byte that breaks it, which then counts as text.
  console.write("\x1b[?25lA\x1b[2KB\x1b[1 qC\x1b(D\x1b[12\nE");
  EXPECT_EQ(row(0), "ABC(D");
  EXPECT_EQ(row(1), "     E");
  console.write("\x1b[1;1H\x1b[" + std::string(100, ';') + "5;5H" + "F");
  EXPECT_EQ(row(0), "FBC(D");  // too many parameters: dropped, the cursor stays
  console.write("\x1b[" + std::string(50, '9') + ";" + std::string(50, '9') + "HG");
  EXPECT_EQ(row(23).substr(79), "G");  // huge numbers mean the last cell, and the G scrolls
}

TEST_F(ConsoleDriverTest, HandsEveryByteToTheHost) {
  const std::string bytes = "a\x1b[1mb\a\r\n\x1b[zz";
  console.write(bytes);
  EXPECT_EQ(host.console(), bytes);
}

TEST_F(ConsoleDriverTest, RandomBytesNeverLeaveThePage) {
  std::mt19937 random(12345);
  const std::string alphabet = "\x1b[;0123456789HfJmhl?\r\n\b\a xyz";
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int i = 0; i < 20; ++i) bytes += alphabet[random() % alphabet.size()];
    console.write(bytes);
    ASSERT_LT(display.cursor_row(), Display::kRows) << round;
    ASSERT_LT(display.cursor_col(), display.cols()) << round;
  }
}

}  // namespace
}  // namespace kw::platform
