#pragma once
// Timing and speed of the race: the step count of a speed from the test table, the points per
// character, and the race's duration and words per minute from two clock readings.

#include <string_view>

#include "practice/race/race_state.h"

namespace kw::practice {

/// A clock reading "hh:mm:ss" as the race uses it: minutes and seconds (the hours are lost).
struct ClockReading {
  i16 minute = 0;
  i16 second = 0;
  bool operator==(const ClockReading&) const = default;
};

/// Minutes are the value of characters 4 and 5, seconds of the characters from 7 on.
ClockReading read_clock(std::string_view clock_text);

/// Seconds from `start` to `end`; a negative minute difference gains 60, whole hours are lost.
i16 elapsed_seconds(ClockReading start, ClockReading end);

/// (48 x level + 192) / seconds x 10, rounded: the six lines counted as 40, 48 or 56
/// characters. A race of 0 seconds or less (ended within its first second, or timed from a
/// stale start) shows 0.
i16 typing_wpm(i16 drill_level, i16 seconds);

/// (speed - 10) / 5 + level + 1, rounded.
i16 points_per_char(i16 speed, i16 drill_level);

/// The step count of `target_speed`: the count of the first table speed equal to it, else the
/// count of the nearest table speed (the first of two equally near), so that a table missing a
/// listed speed still paces the chaser close to the speed chosen.
i16 step_count_for(const formats::TestTable& table, i16 target_speed);

}  // namespace kw::practice
