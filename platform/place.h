#pragma once
// A place on the screen, the one type in which the layers hand each other a row and a column.

#include <compare>

namespace kw::platform {

/// A place on the screen counted from 1, row 1 column 1 at the top left, as the programs above
/// the platform count (their LOCATE, their files, the escape sequences they send). The platform
/// itself counts from 0, as display memory and the video services do; this type is where the
/// two meet.
struct Place1 {
  int row = 1;
  int col = 1;
  auto operator<=>(const Place1&) const = default;
};

}  // namespace kw::platform
