#pragma once
// Where the typist stands in the race text, the running score and the budget of units that
// paces the keystroke loop against the chaser.

#include <algorithm>
#include <limits>
#include <string>

#include "platform/int16.h"
#include "practice/race/key_log.h"

namespace kw::practice {

/// Costs charged against `step_budget`: a poll that finds no key, a correct character inside a
/// word, a screen update (an error, a line change, the first word of a line, a picture line
/// of the chaser that needs more than one print). A completed word costs two screen updates.
/// A unit is 1 ms of machine time, which every charge takes (a poll its wait, the rest as work).
inline constexpr i16 kPollCost = 5;
inline constexpr i16 kCharCost = 10;
inline constexpr i16 kDrawCost = 20;

/// `type_char` when a blank is due, and when the line-end key is due.
inline constexpr i16 kBlankDue = 0;
inline constexpr i16 kLineEndDue = -1;

/// How a race ended (`race_outcome`).
enum RaceOutcome : i16 {
  kRunning = 0,      ///< the keystroke loop gave back control normally
  kControlKey = 10,  ///< a control key ended the race
  kCaught = 15,      ///< the chaser caught the typist
  kAllTyped = 21,    ///< all six lines are typed
};

/// `value`, stopped at the ends of the 16-bit range instead of overflowing.
inline i16 clamp16(long value) {
  constexpr long kMin = std::numeric_limits<i16>::min();
  constexpr long kMax = std::numeric_limits<i16>::max();
  return static_cast<i16>(std::clamp(value, kMin, kMax));
}

struct TypingState {
  i16 type_line = 1;       ///< line being typed, 1..6
  i16 type_word = 1;       ///< word of that line being typed, from 1
  i16 type_char = 1;       ///< next character due in the word, from 1; or kBlankDue, kLineEndDue
  i16 type_row = 3;        ///< screen row of the line being typed: 3 x type_line
  i16 type_col = 21;       ///< column of the typing cursor; every line starts at column 21
  i16 marker_pending = 0;  ///< not 0: an error mark stands, at type_col + marker_pending - 1
  i16 first_key_done = 0;  ///< 0 until the keystroke loop has run once in this race
  i16 race_outcome = 0;    ///< a `RaceOutcome`
  i16 score = 0;           ///< running score, may become negative
  i16 race_errors = 0;     ///< errors in this race
  i16 step_budget = 0;     ///< units left to the typist before the chaser moves again
  i16 step_threshold = 1;  ///< the keystroke loop returns when the budget falls to it

  // What the journal keeps of the race.
  long judged_keys = 0;           ///< keys the keystroke loop judged
  std::string missed;             ///< the code due at each error, in order
  std::int64_t first_key_ms = 0;  ///< machine time of the race's first key
  std::int64_t end_ms = 0;        ///< machine time of the race's end
  std::string end_time;           ///< local time of the race's end
  KeyLog key_log;                 ///< every judged key, for the record of keys

  /// Adds `points` to the score, which stops at the ends of the 16-bit range.
  void add_score(long points) { score = clamp16(score + points); }
  /// Charges `units` against the budget.
  void spend(int units) { step_budget = clamp16(long{step_budget} - units); }
  /// A chaser step gives the typist `units` more: what the last share overran is paid from
  /// them, and what it left is kept, so that the steps come every `units` on the whole.
  void add_share(int units) { step_budget = clamp16(long{step_budget} + units); }
  bool operator==(const TypingState&) const = default;
};

}  // namespace kw::practice
