#include "practice/race/pacing.h"

#include "practice/race/race_setup.h"
#include "practice/race/timing.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

constexpr i16 kTestTableFile = 1;
constexpr i16 kReportAttr = 15;

}  // namespace

void read_test_table(RacePractice& p) {
  screen::open_for_input(p, kTestTableFile, p.shared.test_table_name);
  p.race.table = formats::read_test_table(p.rt.files(), kTestTableFile);
}

void look_up_speed(RacePractice& p) {
  RaceState& r = p.race;
  r.speed_mark = r.speed_index;
  show_speed_list(p);
  r.speed_percent = 100;
  const i16 product = runtime::to_int16(r.chosen_speed() * r.speed_percent);
  r.target_speed = static_cast<i16>(runtime::floor_int(product / 100.0));
  r.step_count = step_count_for(r.table, r.target_speed);
  if (p.shared.report_flag != 0) {
    screen::print_at(p, 1, 1, kReportAttr, test_report_text(p));
  }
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

void take_start_time(RacePractice& p) {
  const ClockReading start = read_clock(p.rt.clock_text());
  p.race.start_minute = start.minute;
  p.race.start_second = start.second;
}

void take_end_time(RacePractice& p) {
  if (p.shared.report_flag == 0) return;
  RaceState& r = p.race;
  r.elapsed_seconds =
      elapsed_seconds({r.start_minute, r.start_second}, read_clock(p.rt.clock_text()));
  r.typing_wpm = typing_wpm(r.drill_level, r.elapsed_seconds);
}

}  // namespace kw::practice
