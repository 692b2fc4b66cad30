#pragma once
// The end of a race: the outcome message before the results page, and the figures, the
// history of totals and the choice of what comes next after it.

#include "practice/race/race_state.h"

namespace kw::practice {

/// The figures of a race's results screen.
struct RaceFigures {
  long gross = 0;  ///< points of all completed words, before penalties
  long level = 0;  ///< the level's share of the gross points
  long speed = 0;  ///< the speed's share: gross - level
  long error = 0;  ///< the penalties: -5 x points per character x errors
  long bonus = 0;  ///< 0.3 times the score when all six lines were typed, else 0
  long total = 0;  ///< score + bonus
  bool operator==(const RaceFigures&) const = default;
};

/// The figures of a race that ended with `score`, `errors` and `outcome`.
RaceFigures race_figures(i16 score, i16 points_per_char, i16 drill_level, i16 errors, i16 outcome);

/// Before step 7: the end time, the outcome message on row 23 (with the finish tune after six
/// lines), a pause, and the two frames of the results screen.
void outcome_hook(RacePractice& p);
/// After step 7: level, speed, the earlier totals and this race's figures; the total joins the
/// history. Then "C" (`activity_result` 13: new choices), "R" (14 and `keep_text` 1: the same
/// lines again) or "E" (0: the sequence ends), in either case.
void results_hook(RacePractice& p);

}  // namespace kw::practice
