#pragma once
// The six lines of a race, drawn at random from the race text file of the chosen level.

#include "practice/race/race_state.h"

namespace kw::practice {

/// Fills `race_lines` with six different records of "RAND1", "RAND2" or "RAND3" (random-access
/// file number 2), the random numbers seeded with the clock's seconds, and shows them at rows
/// 3, 6, ... 18 from column 21. With `keep_text` 1 the last race's lines are shown again.
void pick_race_text(RacePractice& p);

}  // namespace kw::practice
