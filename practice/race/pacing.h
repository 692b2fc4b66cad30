#pragma once
// Pacing and timing of the race over the program's state: the test table, its test report
// line, the points per character, the start and end times and the words per minute.

#include <string>

#include "practice/race/race_state.h"

namespace kw::practice {

/// Reads the test table `test_table_name` on file number 1: 16 pairs of speed and step count,
/// then the 12 speeds of the speed list. The file stays open. An offered speed outside 1..327
/// (too large for the look-up) is error 80 at its line.
void read_test_table(RacePractice& p);
/// The test report line: "Test Report: count=" and the pacing figures, at row 1 in attribute 15.
std::string test_report_text(const RacePractice& p);
/// At the race's start: `points_per_char` from the chosen speed and the level.
void set_points_per_char(RacePractice& p);
/// At every first key of a race: minutes and seconds of the clock.
void take_start_time(RacePractice& p);
/// At the start of step 7, when `report_flag` is not 0: `elapsed_seconds` and `typing_wpm`.
void take_end_time(RacePractice& p);

}  // namespace kw::practice
