#pragma once
// Leaving `practice` (the goodbye line, or the hand-back to the hub) and the activity title
// screen, both drawn from the closing-text file "ENDKW.DAT".

#include "practice/core/practice_core.h"

namespace kw::practice {

/// The hand-back message shown on the closing screen.
inline constexpr const char* kReturnMessage = "The Typing KEYWISE will return in a moment .... ";
/// The goodbye line.
inline constexpr const char* kGoodbye = "BYE .... I enjoyed it.";

/// Draws the closing or title screen from `text_lines`(5..8), the name of the menu item of
/// `menu_choice` and `key_text`.
void title_screen(PracticeCore& p);
/// Starts an activity: colours and background for `menu_choice`, and from the second activity
/// on the title screen for two wait units (a key ends it early).
void activity_start(PracticeCore& p);
/// Shows the closing screen and chains to the hub with the shared block.
[[noreturn]] void hand_back(PracticeCore& p);
/// Says goodbye on a plain screen and ends the program.
[[noreturn]] void leave_course(PracticeCore& p);

}  // namespace kw::practice
