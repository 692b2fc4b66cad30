/*
 * Carries out the set-up work around the lesson pages: it takes keys, draws, and derives race
 * settings from earlier choices. The choices pass through the shared race state, where the level
 * gives the record length and the speed letter becomes an index that the look-up turns into a step
 * count. The test table must be read at the start of the visit before speeds can be listed or
 * looked up. When a wait for a key is given up, the setting it was to change keeps its value.
 */
#include "practice/race/race_setup.h"

#include "formats/lesson_sections.h"
#include "formats/race_text.h"
#include "practice/pages/page_presenter.h"
#include "practice/race/pacing.h"
#include "practice/race/timing.h"
#include "runtime/text.h"
#include "screen/keys.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

constexpr i16 kReportAttr = 15;

// The wall's column on rows 20, 19, ... 1.
constexpr i16 kWallColumns[20] = {16, 16, 16, 16, 15, 15, 15, 14, 14, 14,
                                  13, 13, 13, 12, 12, 12, 11, 11, 11, 10};

// The speed entry a letter chooses: A or a gives 1, L or l gives 12.
i16 speed_entry(i16 key_code) {
  // 'C' is 67 - 64 = 3 and 'c' is 99 - 96 = 3. Other characters land outside 1..12: '5' gives -11
  // and the codes 91 to 96 give 27 to 32.
  return static_cast<i16>(key_code - (key_code < 97 ? 64 : 96));
}

bool is_level_key(i16 code) {
  return code >= '1' && code <= '3';
}
bool is_speed_key(i16 code) {
  const i16 entry = speed_entry(code);
  return entry >= 1 && entry <= 12;
}
bool is_line_end_key(i16 code) {
  return code == 13 || code == 32;
}

}  // namespace

void start_race_visit(RacePractice& p) {
  RaceState& r = p.race;
  r.drill_level = 1;
  r.speed_index = 5;
  r.line_end_key = 13;
  r.keep_text = 0;
  r.score_history.fill(kNoScore);
  read_test_table(p);
}

void build_chaser_pictures(RacePractice& p) {
  RaceState& r = p.race;
  r.chaser_art[0] = " }(((" + runtime::copies(3, 178) + "}O:";
  r.chaser_art[1] = "     ,,,,/\\<";
  r.chaser_art[2] = "     ''''\\/<";
  // As wide as the jaw lines, which have 12 characters; the body has 11.
  r.chaser_blank = runtime::space(12);
}

void take_level(RacePractice& p) {
  screen::hide_cursor(p);
  if (!insist_on_key(p, is_level_key)) return;
  p.race.drill_level = static_cast<i16>(p.keys.key_code - 48);
}

void echo_level(RacePractice& p) {
  RaceState& r = p.race;
  // Levels 1, 2 and 3 ask for message lines -2, -1 and 0.
  screen::print_at(p, static_cast<i16>(formats::level_text_row(r.drill_level)),
                   formats::kLevelTextColumn, p.colours.selection_attr,
                   message_line(p, r.drill_level - 3));
  r.record_length = static_cast<i16>(formats::race_text_file(r.drill_level).record_length);
}

void choose_speed(RacePractice& p) {
  RaceState& r = p.race;
  // Entry 5 stands if the wait below ends without a choice. The mark 99 equals no entry from 1 to
  // 12, so the list shows no highlight.
  r.speed_index = 5;
  r.speed_mark = 99;
  show_speed_list(p);
  p.keys.key_read_count = 0;
  p.page.header.wait_flag = 1;
  page_key_wait(p);
  if (p.keys.activity_result != screen::kNothing) return;
  if (!insist_on_key(p, is_speed_key)) return;
  r.speed_index = speed_entry(p.keys.key_code);
}

void take_line_end_key(RacePractice& p) {
  if (!insist_on_key(p, is_line_end_key)) return;
  p.race.line_end_key = p.keys.key_code;
}

void draw_wall(RacePractice& p) {
  const i16 type = p.screen.machine_type;
  if (p.screen.display_flag == 1 || type == screen::kAnsi || type == screen::kAltVideo) return;
  const std::string block = runtime::copies(2, 219);
  // Runs from the bottom up: i = 0 draws row 20 at column 16, i = 19 draws row 1 at column 10.
  for (int i = 0; i < 20; ++i) {
    screen::print_at(p, static_cast<i16>(20 - i), kWallColumns[i], p.colours.wall_attr, block);
  }
}

void show_speed_list(RacePractice& p) {
  const RaceState& r = p.race;
  screen::hide_cursor(p);
  for (int i = 1; i <= 6; ++i) {
    // Each row holds two entries six apart: row 14 shows 1 and 7, row 19 shows 6 and 12.
    for (int entry : {i, i + 6}) {
      screen::locate(p, static_cast<i16>(i + 13),
                     static_cast<i16>(formats::speed_list_column(entry).first));
      const std::string speed = runtime::str(r.listed_speed(entry));
      if (entry == r.speed_mark) {
        screen::print(p, p.colours.selection_attr, speed);
        screen::print(p, p.colours.selection_attr, message_line(p, 1));
      } else {
        screen::print(p, p.screen.work_attr, speed);
      }
    }
  }
}

void look_up_speed(RacePractice& p) {
  RaceState& r = p.race;
  // Must be set before the list is drawn, which highlights the entry equal to it.
  r.speed_mark = r.speed_index;
  show_speed_list(p);
  r.speed_percent = 100;
  // At 100 per cent a speed of 35 gives 3500 and then 35 again. A speed above 327 would take the
  // product past 16 bits.
  const i16 product = runtime::to_int16(r.chosen_speed() * r.speed_percent);
  r.target_speed = static_cast<i16>(runtime::floor_int(product / 100.0));
  r.step_count = step_count_for(r.table, r.target_speed);
  if (p.shared.report_flag != 0) {
    screen::print_at(p, 1, 1, kReportAttr, test_report_text(p));
  }
}

}  // namespace kw::practice
