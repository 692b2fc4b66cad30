/*
 * Fills the race's pacing and timing fields by passing its settings and clock readings to the
 * table and timing functions; the start time must be taken before the end time.
 */
#include "practice/race/pacing.h"

#include "practice/race/timing.h"
#include "runtime/text.h"

namespace kw::practice {
namespace {

constexpr i16 kTestTableFile = 1;

}  // namespace

void read_test_table(RacePractice& p) {
  screen::open_for_input(p, kTestTableFile, p.shared.test_table_name);
  p.race.table = formats::read_test_table(p.rt.files(), kTestTableFile);
}

std::string test_report_text(const RacePractice& p) {
  using runtime::str;
  const RaceState& r = p.race;
  return "Test Report: count=" + str(r.step_count) + " " + str(p.shared.delay_scale) + " " +
         str(r.speed_percent) + " " + str(r.target_speed) + " Table-" + p.shared.test_table_name;
}

void set_points_per_char(RacePractice& p) {
  p.race.points_per_char = points_per_char(p.race.chosen_speed(), p.race.drill_level);
}

// Runs for wrong first keys too, each overwriting the last, so the time counts from the right one.
void take_start_time(RacePractice& p) {
  const ClockReading start = read_clock(p.rt.clock_text());
  p.race.start_minute = start.minute;
  p.race.start_second = start.second;
}

void take_end_time(RacePractice& p) {
  // With the flag at 0 both results keep their earlier values.
  if (p.shared.report_flag == 0) return;
  RaceState& r = p.race;
  r.elapsed_seconds =
      elapsed_seconds({r.start_minute, r.start_second}, read_clock(p.rt.clock_text()));
  r.typing_wpm = typing_wpm(r.drill_level, r.elapsed_seconds);
}

}  // namespace kw::practice
