#pragma once
// The race's record in the journal of races.

#include "practice/race/race_state.h"

namespace kw::practice {

/// Notes the machine time and the local time at which the race ends.
void note_race_end(RacePractice& p);

/// Appends the race just ended to the journal, when one is kept, with the points and the total
/// its results show (a race left with a control key shows none: its score is both), and its
/// keys to the record of keys beside the journal; a race of no judged key is not recorded. Called
/// as the race ends, before the pause that a control key may cut short. A file that cannot be
/// written leaves the race alone and a notice for the program's end. For a learner in a class,
/// the class's copies of both are then caught up (see journal/class_copy.h).
void journal_race(RacePractice& p);

}  // namespace kw::practice
