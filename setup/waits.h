#pragma once
// Waiting in `setup`: for a fresh key, and the short fixed pause.

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// Steps of the counting loop of `pause` (one busy-wait step each, 1 ms): 2 s, so that the page
/// before the colour test holds the learner no longer than a glance at it takes.
inline constexpr int kPauseSteps = 2000;

/// Discards the keys already waiting, then waits for the next one and sets `key_code` to the
/// code of its first character (0 for an extended key).
void wait_for_key(runtime::Runtime& rt, SetupState& st);
/// A counting loop of `kPauseSteps` steps with an empty body.
void pause(runtime::Runtime& rt, SetupState& st);

}  // namespace kw::setup
