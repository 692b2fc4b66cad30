#pragma once
// The busy-wait delays: their length follows the pace `speed_setting` and the machine factor
// `delay_scale`. A step is one busy-wait step of machine time.

#include "screen/io.h"

namespace kw::screen {

/// `delay_unit` from `speed_setting`: 100 at 7, else 2000 / `speed_setting` (0 taken as 4).
void compute_delay_unit(Io& io);
/// `delay_scale` x `short_pause_count` steps; then `short_pause_count` is 200 again.
void short_pause(Io& io);
/// `delay_scale` x `medium_pause_count` steps.
void medium_pause(Io& io);
/// `wait_units` units of `delay_unit` steps, polling the keyboard every 100 steps and ending
/// early at a key or control key; then `wait_units` is 1 again.
void timed_wait(Io& io);

}  // namespace kw::screen
