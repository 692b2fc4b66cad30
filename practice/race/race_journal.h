#pragma once
// The race's record in the journal of races.

#include "practice/race/race_state.h"

namespace kw::practice {

/// Notes the machine time and the local time at which the race ends.
void note_race_end(RacePractice& p);

/// Appends the race just ended to the journal, when one is kept, with the points and the total
/// of its results; a race of no judged key is not recorded. A journal that cannot be written
/// leaves the race alone and a notice for the program's end.
void journal_race(RacePractice& p, long points, long total);

}  // namespace kw::practice
