#pragma once
// The chaser: where its three-row picture stands, the images drawn on its line and entering
// the next line, and when it may change line.

#include <array>
#include <string>

#include "platform/int16.h"

namespace kw::practice {

/// The three lines of the chaser's picture: body (on the chaser's row), upper and lower jaw.
using ChaserImage = std::array<std::string, 3>;

struct ChaserState {
  i16 row_index = 1;        ///< race line r = 1..6 the chaser is on
  i16 row = 3;              ///< screen row of the body: 3 x r
  i16 pos = 0;              ///< step number along the line
  i16 lead = 12;            ///< 15 - 3 x level: columns of run-up left of the text
  i16 col = 0;              ///< 21 - lead + pos; the head stands at col - 1
  i16 end = 0;              ///< length of line r + lead + 1: the last step on the line
  i16 jump_point = 0;       ///< length of line r + 2
  i16 jump_ready = 0;       ///< 1 once the chaser has reached jump_point on its line
  i16 next_row_pos = 1;     ///< step of the entry image on line r + 1
  i16 draw_col = 0;         ///< column the chaser's image was last drawn at
  ChaserImage image;        ///< the picture as drawn on the chaser's line
  ChaserImage entry_image;  ///< the picture as drawn entering line r + 1
  bool operator==(const ChaserState&) const = default;
};

}  // namespace kw::practice
