#pragma once
// The lesson sequence of menu choice 7.

#include "practice/lessons/lesson_state.h"

namespace kw::practice {

/// Runs the lesson sections 12, 13 and 14, starting with `activity_start`. Returns to the main
/// dispatch, which then hands back to the hub when `menu_choice` is `kLeftActivity`, and otherwise
/// shows the main menu (first the keys or options panel when `pending_result` is 1 or 5). Before
/// returning it sets `activity_result` to 0; code 7 (start again) it handles itself.
void run_lesson_sequence(LessonPractice& p);

/// Reads the next page group from the section file open on file number 3 (`section_file`) with
/// `read_lines`, parses its header and takes it over: the prompt and status message texts, the
/// page header and `message_base`. A group that breaks the format is error 80 at its line.
void load_page(LessonPractice& p);

}  // namespace kw::practice
