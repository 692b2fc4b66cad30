#include "practice/race/keystrokes.h"

#include <algorithm>

#include "platform/rounding.h"
#include "practice/race/tunes.h"
#include "runtime/text.h"
#include "screen/boxes.h"
#include "screen/keys.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

constexpr i16 kEchoRow = 23;
constexpr i16 kScoreCol = 10;
constexpr i16 kLineStartCol = 21;
constexpr int kEchoWidth = 56;
// The mark under a wrong key, and its short form.
constexpr std::string_view kErrorMark = "^err";
constexpr std::string_view kShortErrorMark = "^";
// From this column on the error mark is "^" alone.
constexpr i16 kShortMarkCol = 77;
// The score field: the widest score with its leading blank, so that a shorter score covers
// the digits of a longer one.
constexpr std::size_t kScoreWidth = 6;

// The code due at the typing position: a character of the text, a blank or the line-end key.
i16 due_code(const RacePractice& p) {
  const TypingState& t = p.race.typing;
  if (t.type_char == kBlankDue) return ' ';
  if (t.type_char == kLineEndDue) return p.race.line_end_key;
  return p.race.text.code(t.type_line, t.type_word, t.type_char);
}

// What comes after a judged key.
enum class Next {
  kCheck,     // charge done: return if the budget is spent, else poll again
  kPoll,      // a word's last character: poll again at once
  kFinished,  // the sixth line is typed
};

// A wrong key inside a word: "^err" (or "^" near the right edge) under the character that was
// due, and the whole word to be typed again from its first character.
void error_in_word(RacePractice& p) {
  TypingState& t = p.race.typing;
  typing_error(p);
  screen::hide_cursor(p);
  const i16 col = static_cast<i16>(t.type_col - 1);
  screen::print_at(p, static_cast<i16>(t.type_row + 1), col, p.colours.highlight_attr,
                   col < kShortMarkCol ? kErrorMark : kShortErrorMark);
  t.marker_pending = t.type_char;
  t.type_col = static_cast<i16>(t.type_col - t.type_char);
  place_cursor(p);
  t.type_char = 1;
  charge(p, kDrawCost);
}

// A wrong key where a blank or the line-end key is due: the cursor stays, no mark.
void wrong_key(RacePractice& p) {
  TypingState& t = p.race.typing;
  typing_error(p);
  --t.type_col;
  place_cursor(p);
  charge(p, kDrawCost);
}

Next end_line(RacePractice& p) {
  TypingState& t = p.race.typing;
  if (t.type_line == kRaceLines) {
    t.race_outcome = kAllTyped;
    word_done(p);
    show_score(p);
    return Next::kFinished;
  }
  word_done(p);
  show_score(p);
  ++t.type_line;
  t.type_word = 1;
  t.type_char = 1;
  t.type_row = static_cast<i16>(t.type_row + 3);
  t.type_col = kLineStartCol;
  place_cursor(p);
  charge(p, kDrawCost);
  return Next::kCheck;
}

// Judges the key in `key_code` against what is due.
Next judge_key(RacePractice& p) {
  TypingState& t = p.race.typing;
  const RaceTextModel& m = p.race.text;
  if (t.marker_pending > 0) {
    screen::hide_cursor(p);
    erase_columns(p, t.type_row + 1, t.type_col + t.marker_pending - 1, 4);
    t.marker_pending = 0;
    place_cursor(p);
  }
  ++t.type_col;
  place_cursor(p);
  ++t.judged_keys;
  const i16 c = p.keys.key_code;
  const i16 due = due_code(p);
  t.key_log.note(static_cast<std::uint8_t>(due), c == due, p.rt.pc().host().now_ms());
  if (t.type_char > 0) {
    if (c != m.code(t.type_line, t.type_word, t.type_char)) {
      error_in_word(p);
      return Next::kCheck;
    }
    if (++t.type_char <= m.length(t.type_line, t.type_word)) {
      charge(p, kCharCost);
      return Next::kCheck;
    }
    t.type_char = kBlankDue;
    if (++t.type_word > m.words(t.type_line)) t.type_char = kLineEndDue;
    return Next::kPoll;
  }
  if (t.type_char == kBlankDue) {
    if (c != ' ') {
      wrong_key(p);
    } else if (m.length(t.type_line, t.type_word) == 0) {  // the empty word of a double blank
      word_done(p);
      ++t.type_word;
    } else {
      t.type_char = 1;
      word_done(p);
    }
    return Next::kCheck;
  }
  if ((c == '\r' || c == ' ') && c == p.race.line_end_key) return end_line(p);
  wrong_key(p);
  return Next::kCheck;
}

}  // namespace

void race_keystrokes(RacePractice& p) {
  TypingState& t = p.race.typing;
  t.race_outcome = kRunning;
  screen::print(p, 7, "");
  bool key_held = t.first_key_done != 1;
  t.first_key_done = 1;
  for (;;) {
    if (!key_held) {
      // The looks at the keyboard that would spend the budget, made in one wait that a key
      // ends: each empty one costs machine time and `kPollCost`.
      const int to_spend = (t.step_budget - t.step_threshold + kPollCost - 1) / kPollCost;
      t.spend(kPollCost * static_cast<int>(screen::poll_key_up_to(p, std::max(to_spend, 1))));
      if (p.keys.key_text.empty()) {
        if (t.step_budget <= t.step_threshold) return;
        continue;
      }
      if (p.keys.activity_result != screen::kNothing) {
        t.race_outcome = kControlKey;
        return;
      }
    }
    key_held = false;
    switch (judge_key(p)) {
      case Next::kCheck:
        if (t.step_budget <= t.step_threshold) return;
        break;
      case Next::kPoll:
        break;
      case Next::kFinished:
        return;
    }
  }
}

void word_done(RacePractice& p) {
  TypingState& t = p.race.typing;
  const ChaserState& chaser = p.race.chaser;
  const i16 word = static_cast<i16>(t.type_word - 1);
  const int n = p.race.text.length(t.type_line, word);
  screen::hide_cursor(p);
  if (t.type_word == 2) {  // the line's first word: the previous line's echo goes
    erase_columns(p, kEchoRow, kLineStartCol, kEchoWidth);
    charge(p, kDrawCost);
  }
  t.add_score(static_cast<long>(p.race.points_per_char) * n);
  show_score(p);
  if (n > 0) {
    screen::print_at(p, kEchoRow, static_cast<i16>(t.type_col - n - 1), p.colours.highlight_attr,
                     p.race.text.word_text(t.type_line, word));
  }
  // The word's leading columns at or left of the chaser's head stay: the chaser covers them.
  int covered = n - t.type_col + chaser.col + 1;
  if (covered < 0 || chaser.row != t.type_row) covered = 0;
  covered = std::min(covered, n);
  if (n - covered > 0) erase_columns(p, t.type_row, t.type_col - n + covered - 1, n - covered);
  charge(p, 2 * kDrawCost);
  place_cursor(p);
}

void show_score(RacePractice& p) {
  const TypingState& t = p.race.typing;
  screen::hide_cursor(p);
  const long shown = t.race_outcome == kAllTyped ? platform::rounded(t.score * 13 / 10.0) : t.score;
  std::string text = runtime::str(std::labs(shown));
  if (text.size() < kScoreWidth) text.resize(kScoreWidth, ' ');
  screen::print_at(p, kEchoRow, kScoreCol, p.colours.drill_text_attr, text);
}

void place_cursor(RacePractice& p) {
  screen::locate(p, p.race.typing.type_row, p.race.typing.type_col);
  screen::show_cursor(p);
}

void typing_error(RacePractice& p) {
  TypingState& t = p.race.typing;
  t.missed += static_cast<char>(due_code(p));
  sound_tune(p, Tune::kError);
  screen::drain_keys(p);
  ++t.race_errors;
  t.add_score(-5L * p.race.points_per_char);
  show_score(p);
}

void charge(RacePractice& p, int units) {
  p.race.typing.spend(units);
  p.rt.pc().busy_wait(units);  // a busy-wait step is 1 ms, as a unit is
}

void erase_columns(RacePractice& p, int row, int col, int count) {
  screen::locate(p, static_cast<i16>(row), static_cast<i16>(col));
  screen::print_blanks(p, static_cast<i16>(count), p.screen.work_attr);
}

}  // namespace kw::practice
