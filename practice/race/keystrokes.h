#pragma once
// The keystroke loop of the race: every key judged against the text, errors marked and paid
// for, completed words scored, echoed on row 23 and erased from their line.

#include "practice/race/race_state.h"

namespace kw::practice {

/// Judges keys until the typist's budget falls to its threshold (`race_outcome` 0), a control
/// key ends the race (10) or the line-end key closes the sixth line (21). Its first call in a
/// race judges the key already held in `key_text`, the race's first key.
void race_keystrokes(RacePractice& p);
/// Scores the word just completed, echoes it on row 23 and erases it from its line (except
/// where the chaser covers it).
void word_done(RacePractice& p);
/// The running score at row 23, column 10, without its sign; once all lines are typed, 1.3
/// times the score.
void show_score(RacePractice& p);
/// The cursor at the typing position.
void place_cursor(RacePractice& p);
/// The error tune, the keys typed meanwhile discarded, one more error and its penalty of five
/// times the points per character.
void typing_error(RacePractice& p);

/// Charges `units` of work (a judged key, a completed word, a drawing) against the budget and
/// lets them pass as machine time: a unit is 1 ms whatever it pays for, so that the chaser
/// keeps its pace however much the typist types.
void charge(RacePractice& p, int units);
/// Prints `count` blanks at `row`, `col` in `work_attr`.
void erase_columns(RacePractice& p, int row, int col, int count);

}  // namespace kw::practice
