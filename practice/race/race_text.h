#pragma once
// The six lines of a race, drawn at random from the race text file of the chosen level.

#include <string>

#include "practice/race/race_state.h"

namespace kw::practice {

/// Fills `race_lines` with six different records of "RAND1", "RAND2" or "RAND3" (random-access
/// file number 2), the random numbers seeded with the clock's seconds, and shows them at rows
/// 3, 6, ... 18 from column 21. With `keep_text` 1 the last race's lines are shown again.
void pick_race_text(RacePractice& p);

/// The race text file of `drill_level`: "RAND1", "RAND2" or "RAND3" ("RAND1" for any other
/// level).
const char* race_text_file_name(i16 drill_level);

/// `text` without its trailing blanks.
std::string without_trailing_blanks(std::string text);

}  // namespace kw::practice
