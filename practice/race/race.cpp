#include "practice/race/race.h"

#include "formats/race_text.h"
#include "practice/pages/page_presenter.h"
#include "practice/race/chaser_drawing.h"
#include "practice/race/keystrokes.h"
#include "practice/race/pacing.h"
#include "practice/race/race_journal.h"
#include "practice/race/race_text.h"
#include "practice/race/tunes.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "screen/keys.h"
#include "screen/lines.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

// Message lines of the race page.
constexpr int kFirstKeyPrompt = 1;
constexpr int kExpectedKeyText = 2;
constexpr int kTypedKeyText = 3;

// The text model of the six lines; a line that does not fit it is bad data of its race text
// file.
void build_text_model(RacePractice& p) {
  RaceState& r = p.race;
  RaceTextProblem problem;
  r.text = split_race_text(r.race_lines, problem);
  if (problem.line != 0) {
    throw runtime::RuntimeError{
        runtime::kBadData, formats::race_text_file(r.drill_level).name, 0,
        "record " + std::to_string(r.chosen_records[problem.line - 1]) + " " + problem.message};
  }
}

void wrong_first_key(RacePractice& p, const screen::Key& key) {
  const i16 expected = p.race.text.code(1, 1, 1);
  screen::hide_cursor(p);
  erase_columns(p, 4, 19, 60);
  erase_columns(p, 5, 19, 60);
  screen::print_at(p, 4, 21, p.colours.chaser_attr, message_line(p, kExpectedKeyText));
  screen::print(p, p.colours.normal_attr, runtime::chr(expected));
  sound_tune(p, Tune::kFirstKey);
  if (key.code > 31 && key.code < 255) {
    screen::print_at(p, 5, 37, p.colours.chaser_attr, message_line(p, kTypedKeyText));
    screen::print(p, p.colours.highlight_attr, " " + key.text);
  }
}

// Waits for the race's first key, again after every wrong one; false when a control key ends
// the race instead.
bool wait_first_key(RacePractice& p) {
  for (;;) {
    screen::drain_keys(p);
    screen::LineState& l = p.lines;
    l.marker_mode = 1;
    l.prompt_row = 23;
    l.prompt_col = 28;
    l.prompt_keep = 1;
    screen::prompt_line(p, message_line(p, kFirstKeyPrompt));
    screen::locate(p, 3, 21);
    screen::show_cursor(p);
    const screen::Key key = screen::wait_key(p);
    if (p.keys.activity_result != screen::kNothing) return false;
    screen::hide_cursor(p);
    erase_columns(p, 23, 27, 42);
    p.race.typing.first_key_done = 0;
    take_start_time(p);
    if (key.code == p.race.text.code(1, 1, 1)) {
      erase_columns(p, 4, 17, 60);
      erase_columns(p, 5, 17, 60);
      return true;
    }
    wrong_first_key(p, key);
  }
}

// The chaser's picture entering line `next_line` at step `next_row_pos`, drawn from the jump
// point of the line before on.
void draw_entry_image(RacePractice& p, i16 next_line) {
  ChaserState& c = p.race.chaser;
  const auto entry_col = static_cast<i16>(21 - c.lead + c.next_row_pos);
  const ChaserFrame frame = frame_chaser_image(p, c.entry_image, entry_col, next_line);
  screen::hide_cursor(p);
  const int cost = draw_chaser_image(p, c.entry_image, static_cast<i16>(3 * next_line), frame.col,
                                     next_line, c.next_row_pos);
  charge(p, frame.cost + cost);  // from the typist's share
  ++c.next_row_pos;
}

void caught(RacePractice& p) {
  const ChaserState& c = p.race.chaser;
  note_race_end(p);
  sound_tune(p, Tune::kCaught);
  for (int i = 0; i < 3; ++i) {
    const auto row = static_cast<i16>(c.row + (i == 0 ? 0 : i == 1 ? -1 : 1));
    draw_chaser_line(p, c.image[i], row, c.draw_col, c.row_index);
  }
  p.race.typing.race_outcome = kCaught;
}

// The chaser's steps along race line `line`, each followed by the keystroke loop. False when
// the race has ended; true when the chaser moves on to the next line.
bool chase_line(RacePractice& p, i16 line) {
  RaceState& r = p.race;
  ChaserState& c = r.chaser;
  TypingState& t = r.typing;
  c.jump_ready = 0;
  if (line > 1) {  // the last image on the line before
    const auto col = static_cast<i16>(c.pos - c.lead + 10);
    for (int row = c.row - 1; row <= c.row + 1; ++row) {
      screen::print_at(p, static_cast<i16>(row), col, p.screen.work_attr, r.chaser_blank);
    }
  }
  const auto length = static_cast<i16>(r.race_lines[line - 1].size());
  c.row_index = line;
  c.row = static_cast<i16>(3 * line);
  c.lead = static_cast<i16>(15 - 3 * r.drill_level);
  c.end = static_cast<i16>(length + c.lead + 1);
  c.jump_point = static_cast<i16>(length + 2);
  for (c.pos = c.next_row_pos; c.pos <= c.end; ++c.pos) {
    c.col = static_cast<i16>(21 - c.lead + c.pos);
    c.draw_col = frame_chaser_image(p, c.image, c.col, line).col;
    draw_chaser_image(p, c.image, c.row, c.draw_col, line, c.pos);
    // The step is paid (its picture costs the typist nothing); the typist's share begins,
    // with what the last one overran or left, so that a step comes every `step_count` units.
    t.add_share(r.step_count);
    if (c.row == t.type_row && c.col >= t.type_col + 1) {
      caught(p);
      return false;
    }
    if (c.pos >= c.jump_point) {
      if (c.pos == c.jump_point) {
        c.next_row_pos = 1;
        c.jump_ready = 1;
        t.step_threshold = static_cast<i16>(2 * t.step_threshold);
      }
      if (line < kRaceLines) draw_entry_image(p, static_cast<i16>(line + 1));
    }
    race_keystrokes(p);
    if (p.keys.activity_result != screen::kNothing || t.race_outcome != kRunning) return false;
    if (c.jump_ready == 1 && c.row != t.type_row) {
      c.jump_ready = 0;
      break;
    }
  }
  return true;
}

}  // namespace

void race(RacePractice& p) {
  RaceState& r = p.race;
  pick_race_text(p);
  build_text_model(p);
  r.typing = TypingState{};  // no budget yet: the chaser's first step gives the first share
  set_points_per_char(p);
  r.chaser.next_row_pos = 1;
  if (!wait_first_key(p)) {
    r.typing.race_outcome = kControlKey;
    return;
  }
  r.typing.first_key_ms = p.rt.pc().host().now_ms();
  for (i16 line = 1; line <= kRaceLines && chase_line(p, line); ++line) {
    r.typing.step_threshold = runtime::to_int16(r.typing.step_threshold / 2.0);
  }
  if (r.typing.race_outcome != kCaught) note_race_end(p);  // a catch noted its end at once
  // Recorded now: a control key in the pause that follows leaves the results unshown.
  journal_race(p);
}

}  // namespace kw::practice
