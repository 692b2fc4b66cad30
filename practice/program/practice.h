#pragma once
// The program `practice`: start-up and the main dispatch.

#include "practice/program/practice_state.h"
#include "runtime/runtime.h"

namespace kw::practice {

/// The whole program on a run-time, from the shared block the hub handed over. Ends by
/// throwing `runtime::ProgramEnd` (hand-back or goodbye) or a `runtime::RuntimeError`.
/// Races are recorded in `journal` (none when its path is empty).
[[noreturn]] void run_practice(runtime::Runtime& rt, const runtime::SharedBlock& block,
                               const journal::Destination& journal = {});
/// Sets up the start-up state, the colours and the title file (chaining to the hub at once
/// when `machine_type` is 0).
void start_up(Practice& p);
/// Runs the activity of `menu_choice`, then the main menu, for the rest of the run.
[[noreturn]] void main_dispatch(Practice& p);

}  // namespace kw::practice
