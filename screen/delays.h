#pragma once
// The busy-wait delays: their length follows the pace `speed_setting` and the machine factor
// `delay_scale`. A step is one busy-wait step of machine time.

#include "screen/io.h"

namespace kw::screen {

/// `delay_unit` from `speed_setting`: 100 at 7, else 2000 / `speed_setting` (0 taken as 4).
void compute_delay_unit(Io& io);
/// Steps of a `short_pause` unless the caller asks for another length.
inline constexpr i16 kShortPauseCount = 200;

/// `delay_scale` x `short_pause_count` steps.
void short_pause(Io& io, i16 short_pause_count = kShortPauseCount);
/// `delay_scale` x `medium_pause_count` steps.
void medium_pause(Io& io);
/// `wait_units` units of `delay_unit` steps, polling the keyboard every 100 steps and ending
/// early at a key or control key.
void timed_wait(Io& io, i16 wait_units);

}  // namespace kw::screen
