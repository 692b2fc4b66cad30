#pragma once
// Drawing the chaser: its three picture lines clipped where it enters from the left, the jaws
// that open and shut, and the wall band that the picture crosses in another colour.

#include <string_view>

#include "practice/race/race_state.h"

namespace kw::practice {

// The drawing functions return what their drawing costs in budget units; the race decides who
// pays it (a step's own picture is paid by the step, the entry image from the typist's share).

/// Draws `text` at `row`, `col` in `chaser_attr`; the characters on the wall band of race line
/// `band_line` (columns `band_line` + 10 and + 11) in `wall_crossing_attr`. Costs `kDrawCost`
/// when the text touches the band, twice that when the band splits it in three prints.
int draw_chaser_line(RacePractice& p, std::string_view text, i16 row, i16 col, i16 band_line);

/// Where a framed picture is drawn and what framing it cost.
struct ChaserFrame {
  i16 col = 0;
  int cost = 0;
};

/// Makes `image` the picture whose body ends at column `col` - 1 on race line `line`, and
/// returns the column to draw it at. Left of column 9 - `line` nothing is shown: there the
/// picture loses its first characters (`kDrawCost`). An image that stands whole already is
/// kept as it is (no cost); one that has just come whole costs `kCharCost`.
ChaserFrame frame_chaser_image(const RacePractice& p, ChaserImage& image, i16 col, i16 line);

/// Draws `image` with its body at `row`, `col` on the band of race line `line`, the jaws set
/// for step `step` ("=" every fourth step, else "<"), the cursor back at the typing position
/// after each line. Returns what its three lines cost.
int draw_chaser_image(RacePractice& p, ChaserImage& image, i16 row, i16 col, i16 line, i16 step);

}  // namespace kw::practice
