#pragma once
// The race's part of the lesson sequence's set-up steps: the settings of a visit, the chaser's
// pictures, the level, speed and line-end choices with the speed's look-up, and the slanted
// wall.

#include "practice/race/race_state.h"

namespace kw::practice {

/// At every start of the sequence: the settings of a visit and the test table (file number 1).
void start_race_visit(RacePractice& p);
/// Before step 2: the chaser's three picture lines and its eraser.
void build_chaser_pictures(RacePractice& p);
/// After step 2: the level from the digit the page accepted (a digit outside 1..3 is refused).
void take_level(RacePractice& p);
/// Before step 3: the chosen level's line of the level page in `selection_attr`, and the
/// record length of its race texts.
void echo_level(RacePractice& p);
/// After step 3: the speed list, then a letter A to L in either case for the speed.
void choose_speed(RacePractice& p);
/// Before step 4: the speed list with the chosen entry highlighted, `target_speed` and its
/// `step_count`, and the test report line when `report_flag` is not 0.
void look_up_speed(RacePractice& p);
/// After step 4: Enter or the blank, whichever the page accepted, ends the lines of the race.
void take_line_end_key(RacePractice& p);
/// Before step 5: the slanted wall, except on a monochrome adapter and machine types 4 and 5.
void draw_wall(RacePractice& p);
/// The twelve speeds in two columns at rows 14 to 19, entry `speed_mark` highlighted and
/// followed by the speed page's marker text.
void show_speed_list(RacePractice& p);

}  // namespace kw::practice
