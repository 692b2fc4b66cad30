#pragma once
// The word-processing concepts tutorial of menu choice 8: 24 pages turned with "+", "-", "c"
// and "#", left with the control keys.

#include "formats/tutorial_index.h"
#include "practice/core/practice_core.h"
#include "practice/tutorial/tutorial_state.h"

namespace kw::practice {

/// Shown on a key that is no command.
inline constexpr const char* kTutorialMessage = "Select +, -, #, c or EXIT to the Main Main";
/// Shown after a page number that is no page.
inline constexpr const char* kPageMissingMessage = "PAGE NUMBER NOT FOUND";
/// One more than the last page.
inline constexpr i16 kPageLimit = formats::kTutorialPages + 1;

/// Runs the tutorial, starting with `activity_start`. Returns to the main dispatch as
/// `run_lesson_sequence` does: `menu_choice` `kLeftActivity` hands back to the hub,
/// `pending_result` 1 or 5 shows that panel over the main menu, anything else shows the main menu;
/// `activity_result` is 0 on return; code 7 it handles itself.
void run_tutorial(PracticeCore& p, TutorialState& tutorial);
/// The page entry of the "#" command at row 24: asks until the number typed is a page, then
/// sets `page_number`; a control key leaves it with `activity_result` set.
void ask_page_number(PracticeCore& p, TutorialState& tutorial);

}  // namespace kw::practice
