#pragma once
// The state of the typing race: set-up, keystroke loop, chaser, timing, results, tunes.

namespace kw::practice {

/// The race's named variables.
struct RaceState {};

}  // namespace kw::practice
