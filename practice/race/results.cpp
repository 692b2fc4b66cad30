#include "practice/race/results.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "formats/lesson_sections.h"
#include "platform/rounding.h"
#include "practice/pages/page_presenter.h"
#include "practice/race/pacing.h"
#include "practice/race/tunes.h"
#include "runtime/text.h"
#include "screen/boxes.h"
#include "screen/delays.h"
#include "screen/keys.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

// Message lines of the race page that tell how the race ended.
constexpr int kLeftMessage = 4;
constexpr int kFinishedMessage = 5;
constexpr int kCaughtMessage = 6;
// Erases the echo of the words typed (row 23 from column 21) before the outcome is shown.
constexpr std::string_view kOutcomeEraser = screen::kBlankRow.substr(0, 57);

// A figure in its picture at its place, through the console print, which ends the line.
void print_figure(RacePractice& p, const formats::ResultsFigure& figure, long value) {
  screen::locate(p, static_cast<i16>(figure.row), static_cast<i16>(figure.col));
  p.rt.print_line(
      runtime::picture(std::string(static_cast<std::size_t>(figure.width), '#'), value));
}

// Selects the attribute of the console prints that follow.
void select_print_attr(RacePractice& p, i16 attr) {
  screen::print(p, attr, "");
}

// The speed of the race and its accuracy in whole per cent (when a key was judged), on the
// line below the total inside the left box, whose border stays whole, in the total's colour.
void print_speed(RacePractice& p) {
  const TypingState& t = p.race.typing;
  screen::locate(p, static_cast<i16>(formats::kSpeedLine.row),
                 static_cast<i16>(formats::kSpeedLine.col));
  p.rt.print(formats::kSpeedText);
  p.rt.print(runtime::print_number(p.race.typing_wpm));
  if (t.judged_keys > 0) {
    const long right = std::max(0L, t.judged_keys - t.race_errors);
    const long percent =
        platform::rounded(100.0 * static_cast<double>(right) / static_cast<double>(t.judged_keys));
    p.rt.print(std::string(formats::kAccuracyText) + std::to_string(percent) + "%");
  }
}

// The prompt of the results page until "C", "R" or "E" in either case; the code it leaves.
void choose_next(RacePractice& p) {
  RaceState& r = p.race;
  for (;;) {
    p.lines.prompt_row = 23;
    p.page.header.wait_flag = 1;
    finish_page(p);
    if (p.keys.activity_result != screen::kNothing) return;
    r.keep_text = 0;
    if (screen::key_matches(p, 'C')) {
      p.keys.activity_result = screen::kSection13;
      break;
    }
    if (screen::key_matches(p, 'R')) {
      r.keep_text = 1;
      p.keys.activity_result = screen::kSection14;
      break;
    }
    if (screen::key_matches(p, 'E')) break;
  }
  screen::erase_rows(p, 1, 25);
}

}  // namespace

RaceFigures race_figures(i16 score, i16 points_per_char, i16 drill_level, i16 errors, i16 outcome) {
  RaceFigures f;
  f.gross = score + 5L * points_per_char * errors;
  // A speed list entry below 5 words per minute could give no points per character at all.
  f.level = points_per_char == 0
                ? 0
                : platform::rounded(static_cast<double>(f.gross) * drill_level / points_per_char);
  f.speed = f.gross - f.level;
  f.error = score - f.gross;
  f.bonus = outcome == kAllTyped ? platform::rounded(score * 3 / 10.0) : 0;
  f.total = score + f.bonus;
  return f;
}

void outcome_hook(RacePractice& p) {
  take_end_time(p);
  screen::hide_cursor(p);
  screen::print_at(p, 23, 21, p.screen.work_attr, kOutcomeEraser);
  screen::locate(p, 23, 21);
  const i16 highlight = p.colours.highlight_attr;
  switch (p.race.typing.race_outcome) {
    case kControlKey:
      screen::print(p, highlight, message_line(p, kLeftMessage));
      break;
    case kAllTyped:
      screen::print(p, highlight, message_line(p, kFinishedMessage));
      sound_tune(p, Tune::kFinish);
      break;
    case kCaught:
      screen::print(p, highlight, message_line(p, kCaughtMessage));
      break;
    default:
      break;
  }
  screen::medium_pause(p);
  screen::timed_wait(p, 2);
  screen::clear_activity_screen(p);
  p.screen.work_attr = p.colours.highlight_attr;
  screen::draw_double_box(p, 3, 7, 20, 46, p.screen.work_attr);
  screen::draw_double_box(p, 3, 58, 20, 15, p.screen.work_attr);
}

void results_hook(RacePractice& p) {
  RaceState& r = p.race;
  TypingState& t = r.typing;
  screen::medium_pause(p);
  print_figure(p, formats::kLevelFigure, r.drill_level);
  print_figure(p, formats::kSpeedFigure, r.chosen_speed());
  for (int i = 0; i < formats::kHistoryFigures && r.score_history[i] != kNoScore; ++i) {
    print_figure(p, formats::history_figure(i), r.score_history[i]);
  }
  const RaceFigures f =
      race_figures(t.score, r.points_per_char, r.drill_level, t.race_errors, t.race_outcome);
  select_print_attr(p, 7);
  print_figure(p, formats::kSpeedPointsFigure, f.speed);
  print_figure(p, formats::kErrorPointsFigure, f.error);
  print_figure(p, formats::kLevelPointsFigure, f.level);
  t.add_score(f.bonus);
  print_figure(p, formats::kBonusFigure, f.bonus);
  select_print_attr(p, p.screen.display_flag == 0 ? 14 : 15);
  print_figure(p, formats::kTotalFigure, t.score);
  if (p.shared.report_flag == 1) print_speed(p);
  std::shift_right(r.score_history.begin(), r.score_history.end(), 1);
  r.score_history[0] = t.score;
  screen::drain_keys(p);
  choose_next(p);
}

}  // namespace kw::practice
