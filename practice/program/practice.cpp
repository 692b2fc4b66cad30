/*
 * Sets up the program's state and screen, then alternates between an activity and the main menu
 * until an exit ends the run. Control travels through `menu_choice` in the shared block: start-up
 * settles it on an activity, and the dispatch loop reads it afresh on each turn. `start_up`
 * therefore has to finish before `main_dispatch`.
 */
#include "practice/program/practice.h"

#include <algorithm>

#include "practice/core/leaving.h"
#include "practice/core/main_menu.h"
#include "practice/core/title_file.h"
#include "practice/lessons/lesson_sequence.h"
#include "practice/tutorial/tutorial.h"
#include "screen/colours.h"
#include "screen/delays.h"
#include "screen/screen_ops.h"

namespace kw::practice {
void run_practice(runtime::Runtime& rt, const runtime::SharedBlock& block,
                  const journal::Destination& journal) {
  Practice p(rt, block);
  p.journal = journal;
  start_up(p);
  main_dispatch(p);
}

void start_up(Practice& p) {
  runtime::SharedBlock& shared = p.shared;
  if (shared.machine_type == 0) p.rt.chain("KWHUB", shared);  // not started by the hub
  if (shared.machine_type == screen::kAnsi) shared.delay_scale = 1;

  p.screen.text_attr = 7;
  screen::screen_clear(p);
  screen::hide_cursor(p);
  screen::locate(p, 1, 1);

  // Copied in from index 1: element 0 keeps its value, and the target needs one element more than
  // the source.
  std::copy(formats::kPageItemStart.begin(), formats::kPageItemStart.end(),
            p.tutorial_page_start.begin() + 1);

  screen::compute_delay_unit(p);
  p.files.path_prefix.clear();
  screen::setup_colours(p);
  screen::apply_background(p);
  screen::select_normal_colour(p);
  read_title_file(p);

  p.lines.message_row = 25;
  p.lines.message_col = 1;
  p.keys.saved_row = 1;
  p.keys.saved_col = 1;
  // The console is 80 columns wide whatever the display; a colour display gets mode 3.
  if (p.screen.display_flag == 0) {
    p.screen.video_mode = 3;
    screen::screen_set_mode(p);
  }
  screen::hide_cursor(p);
  // Any other choice, an end code included, becomes the lessons, so the first turn of the dispatch
  // loop runs an activity.
  if (shared.menu_choice != runtime::kLessons && shared.menu_choice != runtime::kTutorial) {
    shared.menu_choice = runtime::kLessons;
  }
}

void main_dispatch(Practice& p) {
  for (;;) {
    switch (p.shared.menu_choice) {
      case runtime::kEndCourse:
      case runtime::kQuitCourse:
        // No `break` here: `leave_course` must not return, or control would run on into the
        // lessons.
        leave_course(p);
      case runtime::kLessons:
        run_lesson_sequence(p);
        break;
      case runtime::kTutorial:
        run_tutorial(p, p.tutorial);
        break;
      default:
        hand_back(p);
    }
    if (p.shared.menu_choice == runtime::kLeftActivity) hand_back(p);
    run_main_menu(p);
  }
}

}  // namespace kw::practice
