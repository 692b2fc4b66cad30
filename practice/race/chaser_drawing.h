#pragma once
// Drawing the chaser: its three picture lines clipped where it enters from the left, the jaws
// that open and shut, and the wall band that the picture crosses in another colour.

#include <string_view>

#include "practice/race/race_state.h"

namespace kw::practice {

/// Draws `text` at `row`, `col` in `chaser_attr`; the characters on the wall band of race line
/// `band_line` (columns `band_line` + 10 and + 11) in `wall_crossing_attr`.
void draw_chaser_line(RacePractice& p, std::string_view text, i16 row, i16 col, i16 band_line);

/// Makes `image` the picture whose body ends at column `col` - 1 on race line `line`, and
/// returns the column to draw it at. Left of column 9 - `line` nothing is shown: there the
/// picture loses its first characters. An image that stands whole already is kept as it is.
i16 frame_chaser_image(RacePractice& p, ChaserImage& image, i16 col, i16 line);

/// Draws `image` with its body at `row`, `col` on the band of race line `line`, the jaws set
/// for step `step` ("=" every fourth step, else "<"), the cursor back at the typing position
/// after each line.
void draw_chaser_image(RacePractice& p, ChaserImage& image, i16 row, i16 col, i16 line, i16 step);

}  // namespace kw::practice
