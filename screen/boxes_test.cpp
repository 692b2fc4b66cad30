/*
 * Draws on the screen of a Rig and reads it back cell by cell, comparing frames with rows that
 * frame_row composes independently of draw_box. Cells just outside a box or an erased area are
 * checked too: attribute 7 there shows that nothing was painted over them.
 */
#include "screen/boxes.h"

#include <gtest/gtest.h>

#include "screen/screen_ops.h"
#include "tests/testkit/screen_rig.h"

namespace kw::screen {
namespace {

// The character codes of row `row` (from 1), columns `first`..`last` (from 1).
std::vector<int> codes(const Rig& r, int row, int first, int last) {
  const platform::ScreenImage shown = r.pc.screen();
  std::vector<int> out;
  for (int col = first; col <= last; ++col) out.push_back(shown.at(platform::Place1{row, col}).ch);
  return out;
}

// Here inner counts the cells between the two side characters, so a box 78 wide is expected with
// an inner of 76. A margin other than 0 adds one blank at each end, as the double frame has.
std::vector<int> frame_row(int margin, int left, int fill, int right, int inner) {
  std::vector<int> row;
  if (margin) row.push_back(' ');
  row.push_back(left);
  row.insert(row.end(), inner, fill);
  row.push_back(right);
  if (margin) row.push_back(' ');
  return row;
}

TEST(DoubleBox, WidthOf78FromColumn1ReachesColumn80) {
  Rig r(kBiosDirect);
  draw_double_box(r.io, 2, 1, 4, 78, 0x1F);
  EXPECT_EQ(codes(r, 2, 1, 80), frame_row(1, 201, 205, 187, 76));
  EXPECT_EQ(codes(r, 3, 1, 80), frame_row(1, 186, ' ', 186, 76));
  EXPECT_EQ(codes(r, 4, 1, 80), frame_row(1, 186, ' ', 186, 76));
  EXPECT_EQ(codes(r, 5, 1, 80), frame_row(1, 200, 205, 188, 76));
  // The right margin is printed as part of the row, so column 80 carries the box's attribute
  // although it lies outside the width of 78.
  EXPECT_EQ(r.pc.screen().at(platform::Place1{5, 80}).attr, 0x1F);
}

TEST(DoubleBox, LowBoxesStillGetTheirBottomLine) {
  // Neither height has room for a middle row, and both put the bottom line one row below the top.
  // The result is the same two-row frame, and row 12 must stay blank.
  for (const i16 height : std::initializer_list<i16>{1, 2}) {
    Rig r(kBiosDirect);
    draw_double_box(r.io, 10, 5, height, 6, 7);
    EXPECT_EQ(codes(r, 10, 5, 12), frame_row(1, 201, 205, 187, 4)) << height;
    EXPECT_EQ(codes(r, 11, 5, 12), frame_row(1, 200, 205, 188, 4)) << height;
    EXPECT_EQ(codes(r, 12, 5, 12), std::vector<int>(8, ' ')) << height;
  }
}

TEST(SingleBox, PanelFrameCoversColumns1To79) {
  Rig r(kBiosDirect);
  draw_single_box(r.io, 20, 1, 6, 79, 0x1F);
  EXPECT_EQ(codes(r, 20, 1, 79), frame_row(0, 218, 196, 191, 77));
  // The single frame has no margin: 79 columns from column 1 end at column 79, and column 80 keeps
  // its attribute.
  EXPECT_EQ(r.pc.screen().at(platform::Place1{20, 80}).attr, 7);
  for (int row = 21; row <= 24; ++row) {
    EXPECT_EQ(codes(r, row, 1, 79), frame_row(0, 179, ' ', 179, 77)) << row;
  }
  EXPECT_EQ(codes(r, 25, 1, 79), frame_row(0, 192, 196, 217, 77));
}

TEST(Erasing, RowsAndAreasInTheirColours) {
  Rig r(kBiosDirect);
  r.io.colours.normal_attr = 0x17;
  r.io.colours.left_erase_attr = 0x2A;
  r.io.colours.right_erase_attr = 0x3B;
  erase_rows(r.io, 2, 3);
  erase_left_area(r.io);
  erase_right_area(r.io);
  const platform::ScreenImage s = r.pc.screen();
  EXPECT_EQ(s.at(platform::Place1{2, 1}).attr, 0x17);
  EXPECT_EQ(s.at(platform::Place1{3, 79}).attr, 0x17);
  EXPECT_EQ(s.at(platform::Place1{3, 80}).attr, 7);  // a blank line is 79 columns
  // Opposite corners of each area are probed, then the cells next to them: columns 26 and 79 and
  // row 21 must still show 7, which pins the limits of the erased columns and rows.
  EXPECT_EQ(s.at(platform::Place1{5, 3}).attr, 0x2A);
  EXPECT_EQ(s.at(platform::Place1{20, 25}).attr, 0x2A);
  EXPECT_EQ(s.at(platform::Place1{20, 26}).attr, 7);
  EXPECT_EQ(s.at(platform::Place1{21, 3}).attr, 7);
  EXPECT_EQ(s.at(platform::Place1{5, 31}).attr, 0x3B);
  EXPECT_EQ(s.at(platform::Place1{20, 78}).attr, 0x3B);
  EXPECT_EQ(s.at(platform::Place1{20, 79}).attr, 7);
  EXPECT_FALSE(s.cursor_visible);
}

TEST(PrintBlanks, PrintsTheCountAtTheCursor) {
  Rig r(kBiosDirect);
  print_at(r.io, 1, 1, 7, "abcdef");
  locate(r.io, 1, 2);
  print_blanks(r.io, 3, 0x40);
  // Rows count from 0 in row_text but from 1 in Place1, so both checks look at the top row. Three
  // blanks from column 2 replace b, c and d, and column 4 is the last cell to take the new
  // attribute.
  EXPECT_EQ(r.pc.screen().row_text(0).substr(0, 6), "a   ef");
  EXPECT_EQ(r.pc.screen().at(platform::Place1{1, 4}).attr, 0x40);
}

TEST(Centring, HalfTheLengthBackFromColumn40Rounded) {
  EXPECT_EQ(centre_column(""), 40);
  EXPECT_EQ(centre_column("x"), 40);            // 39.5
  EXPECT_EQ(centre_column("ten chars!"), 35);   // 35
  // Halves go up here: rounding to the even neighbour would give 34.
  EXPECT_EQ(centre_column("eleven char"), 35);  // 34.5
}

}  // namespace
}  // namespace kw::screen
