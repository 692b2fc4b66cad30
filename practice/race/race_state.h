#pragma once
// The state the race keeps for a visit of the lesson sequence: the settings chosen in the
// set-up steps, the test table, the pacing and timing figures and the six race lines. The
// race's set-up and results are hooks of the lesson pages, so it works on the pages' state
// with its own on top.

#include <array>
#include <string>

#include "formats/race_text.h"
#include "formats/test_table.h"
#include "journal/journal_file.h"
#include "platform/int16.h"
#include "practice/pages/page_state.h"
#include "practice/race/chaser.h"
#include "practice/race/race_text_model.h"
#include "practice/race/typing_state.h"

namespace kw::practice {

/// An empty entry of the score history.
inline constexpr i16 kNoScore = -9999;

/// The race's named variables: set-up, pacing, timing and texts (the keystroke loop, the
/// chaser and the results add theirs).
struct RaceState {
  // Settings of a visit, set at every start of the lesson sequence.
  i16 drill_level = 1;  ///< 1..3
  /// The record length of the level's race text file.
  i16 record_length = static_cast<i16>(formats::kRaceTextFiles[0].record_length);
  i16 speed_index = 5;    ///< chosen entry of speed_list, 1..12
  i16 speed_mark = 99;    ///< entry of speed_list shown highlighted; 99 none
  i16 line_end_key = 13;  ///< 13 (Enter) or 32 (blank)
  i16 keep_text = 0;      ///< 1: the next race keeps its lines
  std::array<i16, 5> score_history{kNoScore, kNoScore, kNoScore, kNoScore, kNoScore};
  std::array<std::string, 3> chaser_art;  ///< body, upper jaw, lower jaw
  std::string chaser_blank;               ///< eraser of the chaser's picture

  formats::TestTable table;  ///< read at every start of the lesson sequence

  // Pacing and timing.
  i16 speed_percent = 100;  ///< percentage of the chosen speed used for the look-up
  i16 target_speed = 0;     ///< speed looked up in the table
  i16 step_count = 0;       ///< budget units per chaser step
  i16 points_per_char = 0;  ///< points per correctly typed character
  i16 start_minute = 0;     ///< clock at the race's first key
  i16 start_second = 0;
  i16 elapsed_seconds = 0;  ///< duration of the race
  i16 typing_wpm = 0;       ///< words per minute of the race, for the test report

  // Race texts.
  std::array<std::string, 6> race_lines;  ///< the six lines of the race
  std::array<i16, 6> chosen_records{};    ///< record numbers drawn for lines 1..6

  // One race.
  RaceTextModel text;  ///< the six lines as words, built at the race's start
  TypingState typing;  ///< the typist's position, score and budget
  ChaserState chaser;  ///< the chaser's position and images

  /// speed_list(i), i from 1.
  i16 listed_speed(int i) const { return table.speed_list[i - 1]; }
  /// The speed chosen in set-up step 3.
  i16 chosen_speed() const { return listed_speed(speed_index); }
};

/// What the race works on.
struct RacePractice : PagePractice {
  using PagePractice::PagePractice;
  RaceState race;                ///< the typing race
  journal::Destination journal;  ///< where the races are recorded
};

}  // namespace kw::practice
