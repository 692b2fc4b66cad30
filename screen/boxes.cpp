/*
 * Composes each screen row as one string and prints it with a single print_at call, top to bottom.
 * Both frame functions go through draw_box and differ in their line characters and in the blank
 * margin; both area erasers go through erase_area and differ in columns and colour.
 */
#include "screen/boxes.h"

#include "runtime/text.h"
#include "screen/screen_ops.h"

namespace kw::screen {
namespace {

// Line-drawing characters of code page 437, in the order of the frame's rows.
struct Frame {
  int top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};
constexpr Frame kDouble = {201, 205, 187, 186, 200, 188};
constexpr Frame kSingle = {218, 196, 191, 179, 192, 217};

// Where a frame goes: top row, left column, rows and columns.
struct Box {
  i16 row, col, height, width;
};

void draw_box(Io& io, const Box& b, const Frame& f, const std::string& margin, i16 attr) {
  // The width counts the two side characters but not the margins: a width of 78 leaves 76 cells
  // inside, and with a one-blank margin at each end the printed row is 80 columns long.
  const long inner = b.width - 2;
  auto row_text = [&](int left, int fill, int right) {
    return margin + runtime::chr(left) + runtime::copies(inner, fill) + runtime::chr(right) +
           margin;
  };
  const std::string top = row_text(f.top_left, f.horizontal, f.top_right);
  const std::string middle = row_text(f.vertical, ' ', f.vertical);
  const std::string bottom = row_text(f.bottom_left, f.horizontal, f.bottom_right);
  print_at(io, b.row, b.col, attr, top);
  for (int i = 1; i <= b.height - 2; ++i)
    print_at(io, static_cast<i16>(b.row + i), b.col, attr, middle);
  // The bottom line stands at least one row below the top: heights 1 and 2 both put it at row + 1,
  // height 6 at row + 5.
  const int last = b.height >= 3 ? b.height - 1 : 1;
  print_at(io, static_cast<i16>(b.row + last), b.col, attr, bottom);
}

void erase_area(Io& io, i16 col, int width, i16 attr) {
  hide_cursor(io);
  const std::string blanks = runtime::space(width);
  for (i16 row = 5; row <= 20; ++row) print_at(io, row, col, attr, blanks);
}

}  // namespace

void draw_double_box(Io& io, i16 box_row, i16 box_col, i16 box_height, i16 box_width, i16 attr) {
  draw_box(io, {box_row, box_col, box_height, box_width}, kDouble, " ", attr);
}
void draw_single_box(Io& io, i16 box_row, i16 box_col, i16 box_height, i16 box_width, i16 attr) {
  draw_box(io, {box_row, box_col, box_height, box_width}, kSingle, "", attr);
}

void erase_rows(Io& io, i16 erase_first_row, i16 erase_last_row) {
  hide_cursor(io);
  // A last row smaller than the first prints nothing, though the cursor is hidden all the same.
  for (int row = erase_first_row; row <= erase_last_row; ++row) {
    print_at(io, static_cast<i16>(row), 1, io.colours.normal_attr, kBlankLine);
  }
}

void erase_left_area(Io& io) {
  erase_area(io, 3, 23, io.colours.left_erase_attr);
}
void erase_right_area(Io& io) {
  erase_area(io, 31, 48, io.colours.right_erase_attr);
}

void print_blanks(Io& io, i16 blank_count, i16 attr) {
  print(io, attr, runtime::space(blank_count));
}

i16 centre_column(std::string_view text) {
  // The half is kept until to_int16 rounds it: 11 characters give 34.5 and so column 35. A text of
  // 80 characters already gives 0, left of column 1.
  return runtime::to_int16(40 - static_cast<double>(text.size()) * 0.5);
}

}  // namespace kw::screen
