/*
 * Exercises the low-level screen routines against an emulated machine and reads the results back
 * as screen images, console text or display memory. The fixture owns the machine and offers short
 * ways to place the cursor and take a snapshot; a derived fixture runs the same helpers on a
 * monochrome adapter. Positioning relies on bios_set_cursor, so a failure there shows up in many
 * other tests too.
 */
#include "screenlib/screenlib.h"

#include <gtest/gtest.h>

#include "tests/testkit/rig.h"

namespace kw::screenlib {
namespace {

using platform::MachineSettings;
using platform::Place1;
using platform::ScreenImage;

// host_ and pc_ refer into rig_, so rig_ must stay declared before them: members are initialised
// in the order of declaration.
class ScreenlibTest : public ::testing::Test {
 protected:
  explicit ScreenlibTest(MachineSettings settings = {}) : rig_(settings) {}

  ScreenImage screen() const { return pc_.screen(); }
  Place1 cursor() const { return screen().cursor(); }
  // Row 0 does not work here, because bios_set_cursor would keep the current row. A failed
  // ASSERT_EQ leaves this helper only; the calling test runs on.
  void place(int row, int col) {  // counted from 1
    bios_set_cursor(pc_, static_cast<i16>(row), static_cast<i16>(col));
    ASSERT_EQ(cursor(), (Place1{row, col}));
  }
  // Rows count from 0 here but from 1 in place(), so text placed in row 2 is read with
  // row_text(1).
  std::string row_text(int row) const { return screen().row_text(row); }

  testkit::Rig rig_;
  testkit::HeadlessHost& host_ = rig_.host;
  platform::Pc& pc_ = rig_.pc;
};

TEST_F(ScreenlibTest, BiosCursorTakesRowsAndColumnsFromOne) {
  bios_set_cursor(pc_, 5, 10);
  EXPECT_EQ(cursor(), (Place1{5, 10}));
  bios_set_cursor(pc_, 0, 20);  // row 0 keeps the row
  EXPECT_EQ(cursor(), (Place1{5, 20}));
  bios_set_cursor(pc_, 257, 80);  // only the low 8 bits count
  EXPECT_EQ(cursor(), (Place1{1, 80}));
  bios_set_cursor(pc_, 25, 1);
  EXPECT_EQ(cursor(), (Place1{25, 1}));
}

TEST_F(ScreenlibTest, OutOfRangeArgumentsChangeNothing) {
  place(3, 4);
  // The calls below use mostly row or column 5, so a cursor that wrongly moved away from (3, 4)
  // shows in the final comparison.
  ScreenImage before = screen();
  // As signed low bytes, 129 is -127, 384 is -128 and 282 is 26, one past the last row.
  const i16 bad_rows[] = {26, -1, 129, 384, 282};  // 384 and 129: low byte 128 or more
  for (i16 row : bad_rows) {
    bios_set_cursor(pc_, row, 5);
    alt_set_cursor(pc_, row, 5);
  }
  bios_set_cursor(pc_, 5, 81);
  bios_set_cursor(pc_, 5, 0);
  alt_set_cursor(pc_, 0, 5);  // row 0 is nothing for the interrupt-49h service
  alt_set_cursor(pc_, 5, 81);
  bios_set_mode(pc_, 7);
  bios_set_mode(pc_, -1);
  bios_cursor_shape(pc_, 101, 0);
  // A top of 32 alone would hide the cursor; the bad bottom must stop the whole call.
  bios_cursor_shape(pc_, 32, 101);
  alt_cursor_shape(pc_, 32, 200);  // 200 is -56
  bios_border_colour(pc_, 16);
  bios_border_colour(pc_, 128);
  bios_write_text(pc_, 7, "");
  bios_write_text(pc_, 7, std::string(81, 'x'));
  alt_write_text(pc_, 15, "");
  alt_write_text(pc_, 15, std::string(81, 'x'));
  direct_write_text(pc_, 7, "");
  direct_write_text(pc_, 7, std::string(81, 'x'));
  EXPECT_EQ(screen(), before);
}

TEST_F(ScreenlibTest, AltCursorGoesThroughTheSecondService) {
  alt_set_cursor(pc_, 3, 4);
  EXPECT_EQ(cursor(), (Place1{3, 4}));
  alt_set_cursor(pc_, 258, 336);  // low bytes 2 and 80
  EXPECT_EQ(cursor(), (Place1{2, 80}));
}

TEST_F(ScreenlibTest, ModeShapeAndBorder) {
  bios_set_mode(pc_, 1);
  EXPECT_EQ(screen().cols, 40);
  bios_set_mode(pc_, 3);
  EXPECT_EQ(screen().cols, 80);
  bios_cursor_shape(pc_, 32, 0);
  EXPECT_FALSE(screen().cursor_visible);
  bios_cursor_shape(pc_, 6, 7);
  EXPECT_TRUE(screen().cursor_visible);
  // Hiding through the second service first gives the 0 and 15 below something to undo.
  alt_cursor_shape(pc_, 32, 0);
  EXPECT_FALSE(screen().cursor_visible);
  alt_cursor_shape(pc_, 0, 15);
  EXPECT_TRUE(screen().cursor_visible);
  bios_border_colour(pc_, 15);
  EXPECT_EQ(screen().border, 15);
}

TEST_F(ScreenlibTest, BiosTextStepsTheCursorWithoutWrapping) {
  place(2, 3);
  bios_write_text(pc_, 0x1E, "Hi!");
  EXPECT_EQ(row_text(1).substr(0, 6), "  Hi! ");
  EXPECT_EQ(screen().at(platform::Place1{2, 3}), (platform::Cell{'H', 0x1E}));
  EXPECT_EQ(cursor(), (Place1{2, 6}));
  // "a" lands in column 79 and "b" in column 80, after which the cursor steps past the row's end.
  place(4, 79);
  bios_write_text(pc_, 0x70, "ab");
  EXPECT_EQ(screen().at(platform::Place1{4, 79}), (platform::Cell{'a', 0x70}));
  EXPECT_EQ(screen().at(platform::Place1{5, 1}).ch,
            ' ');  // function 9 never wraps onto the next row
}

TEST_F(ScreenlibTest, AltTextWritesCharactersAndStepsTheCursor) {
  alt_set_cursor(pc_, 10, 20);
  alt_write_text(pc_, 14, "Race");
  EXPECT_EQ(row_text(9).substr(19, 4), "Race");
  EXPECT_EQ(cursor(), (Place1{10, 24}));
  alt_clear_screen(pc_);
  for (const platform::Cell& cell : screen().cells) EXPECT_EQ(cell.ch, ' ');
}

TEST_F(ScreenlibTest, DosTextReachesTheConsoleDriverByteByByte) {
  // The console records the raw bytes, while on the screen the escape sequence is carried out and
  // only AB appears, from the top left corner.
  place(1, 1);
  dos_write_text(pc_, "\x1B[2JAB");
  dos_write_text(pc_, "");
  EXPECT_EQ(host_.console(), "\x1B[2JAB");
  EXPECT_EQ(row_text(0).substr(0, 2), "AB");
}

TEST_F(ScreenlibTest, DirectTextChecksTheEightyColumnBound) {
  place(5, 71);  // c = 70
  // 70 + 10 is exactly 80 and passes; the eleven characters further down make 81, and nothing is
  // written, not even the part that would fit.
  direct_write_text(pc_, 0x4F, "0123456789");
  EXPECT_EQ(row_text(4).substr(70), "0123456789");
  EXPECT_EQ(screen().at(platform::Place1{5, 80}), (platform::Cell{'9', 0x4F}));
  EXPECT_EQ(cursor(), (Place1{5, 81}));  // behind the row's last cell
  place(6, 71);
  ScreenImage before = screen();
  direct_write_text(pc_, 0x4F, "0123456789A");
  EXPECT_EQ(screen(), before);
}

TEST_F(ScreenlibTest, DirectFillCommandBlanksTheWholeScreen) {
  place(1, 1);
  direct_write_text(pc_, 7, "text");
  // The cursor is moved off the corner so that the check after the fill can tell a kept cursor
  // from a homed one.
  place(12, 40);
  direct_write_text(pc_, 0x17, "\xFF");
  ScreenImage filled = screen();
  for (const platform::Cell& cell : filled.cells) EXPECT_EQ(cell, (platform::Cell{' ', 0x17}));
  EXPECT_EQ(cursor(), (Place1{12, 40}));
  direct_write_text(pc_, 0x17, "a\xFF");  // inside a longer text it is a character
  EXPECT_EQ(screen().at(platform::Place1{12, 41}), (platform::Cell{0xFF, 0x17}));
  EXPECT_EQ(cursor(), (Place1{12, 42}));
}

TEST_F(ScreenlibTest, DirectTextRunsOnInFortyColumns) {
  bios_set_mode(pc_, 1);
  place(1, 36);
  // The text passes the bound, since 35 + 10 is below 80. Cells follow each other in memory at (0
  // * 40 + 35) * 2 = 70 onwards, so after five characters row 1 is full and the rest falls into
  // row 2.
  direct_write_text(pc_, 7, "ABCDEFGHIJ");
  EXPECT_EQ(row_text(0).substr(35), "ABCDE");
  EXPECT_EQ(row_text(1).substr(0, 5), "FGHIJ");
  EXPECT_EQ(screen().cursor_col, 45);  // beyond the end of the row
}

TEST_F(ScreenlibTest, DosVersionFillsOnlyTheLowBytes) {
  // The high bytes 12, FF and 7F are markers that must survive; only the low bytes are replaced,
  // with 3, 1E (30) and 0.
  i16 major = 0x1200, minor = static_cast<i16>(0xFF00), oem = 0x7F7F;
  dos_version(pc_, major, minor, oem);
  EXPECT_EQ(major, 0x1203);
  EXPECT_EQ(minor, static_cast<i16>(0xFF1E));  // 3.30
  EXPECT_EQ(oem, 0x7F00);
}

class MonoScreenlibTest : public ScreenlibTest {
 protected:
  // Static, because the settings are needed before the base class is constructed.
  static MachineSettings mono() {
    MachineSettings s;
    s.mono_adapter = true;
    s.oem = 0xFD;
    return s;
  }
  MonoScreenlibTest() : ScreenlibTest(mono()) {}
};

TEST_F(MonoScreenlibTest, DirectTextUsesTheMonochromeSegment) {
  place(2, 1);
  direct_write_text(pc_, 0x70, "M");
  // Row 2, column 1 is cell 80, so the character lies at byte 160 and its attribute at 161.
  EXPECT_EQ(pc_.peek(0xB000, 160), 'M');
  EXPECT_EQ(pc_.peek(0xB000, 161), 0x70);
  EXPECT_EQ(screen().at(platform::Place1{2, 1}), (platform::Cell{'M', 0x70}));
  i16 major = 0, minor = 0, oem = 0;
  dos_version(pc_, major, minor, oem);
  EXPECT_EQ(oem, 0xFD);
}

}  // namespace
}  // namespace kw::screenlib
