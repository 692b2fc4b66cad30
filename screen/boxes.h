#pragma once
// Boxes of line-drawing characters, erased rows and areas, runs of blanks, centred text.

#include <string_view>

#include "screen/io.h"

namespace kw::screen {

/// Double-line frame at (`box_row`, `box_col`), `box_height` by `box_width`, one blank column
/// on each side, in `attr`.
void draw_double_box(Io& io, i16 box_row, i16 box_col, i16 box_height, i16 box_width, i16 attr);
/// Single-line frame at (`box_row`, `box_col`), `box_height` by `box_width`, in `attr`.
void draw_single_box(Io& io, i16 box_row, i16 box_col, i16 box_height, i16 box_width, i16 attr);
/// Hides the cursor and blanks rows `erase_first_row`..`erase_last_row` in `normal_attr`.
void erase_rows(Io& io, i16 erase_first_row, i16 erase_last_row);
/// Hides the cursor and blanks columns 3..25 of rows 5..20 in `left_erase_attr`.
void erase_left_area(Io& io);
/// Hides the cursor and blanks columns 31..78 of rows 5..20 in `right_erase_attr`.
void erase_right_area(Io& io);
/// Prints `blank_count` blanks at the cursor in `attr`.
void print_blanks(Io& io, i16 blank_count, i16 attr);
/// The column that centres `text` on the 80-column screen.
i16 centre_column(std::string_view text);

}  // namespace kw::screen
