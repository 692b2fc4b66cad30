#pragma once
// The word-processing concepts tutorial of menu choice 8.

#include "practice/core/practice_state.h"

namespace kw::practice {

/// Runs the tutorial, starting with `activity_start`. Returns to the main dispatch as
/// `run_lesson_sequence` does: `menu_choice` 99 hands back to the hub, `pending_result` 1 or 5
/// shows that panel over the main menu, anything else shows the main menu; `activity_result`
/// is 0 on return; code 7 it handles itself.
void run_tutorial(Practice& p);

}  // namespace kw::practice
