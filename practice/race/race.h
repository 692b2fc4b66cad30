#pragma once
// The typing race: six lines on the screen, a chaser crawling after the typing cursor, and the
// keystroke loop taking turns with it.

#include "practice/race/race_state.h"

namespace kw::practice {

/// After step 6: runs one race, from the wait for its first key to its end: caught (15), all
/// six lines typed (21) or a control key (10, `activity_result` set). Leaves `race_outcome`,
/// `score`, `race_errors` and the start time for the results.
void race(RacePractice& p);

}  // namespace kw::practice
