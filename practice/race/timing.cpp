/*
 * Works out the race's duration, typing speed, points per character and chaser step count from
 * plain values, without touching the race state.
 */
#include "practice/race/timing.h"

#include <cstdlib>

#include "runtime/text.h"

namespace kw::practice {

using runtime::to_int16;
using runtime::val;

ClockReading read_clock(std::string_view clock_text) {
  return {to_int16(val(runtime::mid(clock_text, 4, 2))),
          to_int16(val(runtime::mid(clock_text, 7)))};
}

i16 elapsed_seconds(ClockReading start, ClockReading end) {
  int minutes = end.minute - start.minute;
  // From 59:50 to 00:10 the difference -59 becomes 1, giving 60 - 50 + 10 = 20 seconds.
  if (minutes < 0) minutes += 60;
  return to_int16(60 * minutes - start.second + end.second);
}

i16 typing_wpm(i16 drill_level, i16 seconds) {
  if (seconds <= 0) return 0;
  // Level 1 in 60 seconds gives 240 / 60 x 10 = 40.
  return to_int16((48.0 * drill_level + 192) / seconds * 10);
}

i16 points_per_char(i16 speed, i16 drill_level) {
  // Speed 35 at level 2 gives 5 + 2 + 1 = 8.
  return to_int16((speed - 10) / 5.0 + drill_level + 1);
}

i16 step_count_for(const formats::TestTable& table, i16 target_speed) {
  std::size_t best = 0;
  for (std::size_t i = 0; i < table.speeds.size(); ++i) {
    if (table.speeds[i] == target_speed) return table.counts[i];
    // The strict comparison keeps the earlier entry on a tie: for 30, a 25 listed before a 35
    // wins.
    if (std::abs(table.speeds[i] - target_speed) < std::abs(table.speeds[best] - target_speed)) {
      best = i;
    }
  }
  return table.counts[best];
}

}  // namespace kw::practice
