#pragma once
// The typing race: six lines, the chaser and the keystroke loop.

#include "practice/core/practice_state.h"

namespace kw::practice {

/// After step 6: runs one race. Not built yet: the race comes with the keystroke loop and the
/// chaser; until then the step goes straight on to the results page.
void race(Practice& p);

}  // namespace kw::practice
