#pragma once
// The main menu, the handling of the codes it leaves, and the keys and options panels.

#include "practice/core/practice_core.h"

namespace kw::practice {

/// Draws the main menu and waits for a selection. Returns the item number chosen, or 0 when a
/// code is pending in `pending_result` or `activity_result`.
int main_menu(PracticeCore& p);
/// Shows the main menu until an item is chosen (`menu_choice` becomes its number + 1), showing
/// the panels for the codes left and handing back to the hub for code 3.
void run_main_menu(PracticeCore& p);
/// Acts on `pending_result` or else `activity_result` (both become 0): the keys panel for 1,
/// the options panel for 5 (following a control key read in them), the hand-back for 3.
void handle_codes(PracticeCore& p);
/// The keys panel over the lower screen; any key closes it.
void keys_panel(PracticeCore& p);
/// The options panel; one of the keys "1".."6" changes pace or sound and closes it.
void options_panel(PracticeCore& p);

}  // namespace kw::practice
