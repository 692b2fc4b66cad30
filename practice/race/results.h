#pragma once
// The end of a race: the outcome message before the results page and the results after it.

#include "practice/core/practice_state.h"

namespace kw::practice {

/// Before step 7: the end time (`take_end_time`), the outcome message and the results frame.
/// Not built yet: it comes with the race.
void outcome_hook(Practice& p);
/// After step 7: the figures, the history and the "C", "R", "E" choice (codes 13, 14 and 0).
/// Not built yet: it comes with the race, and the sequence ends after step 7 until then.
void results_hook(Practice& p);

}  // namespace kw::practice
