/*
 * Turns the pace into step counts and spends them in busy_wait. The unit set by compute_delay_unit
 * is what timed_wait reads later; the two pauses use only delay_scale and their own counts, and do
 * not look at the keyboard.
 */
#include "screen/delays.h"

#include <algorithm>

#include "runtime/text.h"
#include "screen/keys.h"

namespace kw::screen {
namespace {

constexpr int kStepsPerPoll = 100;  // timed_wait looks at the keyboard every 100 steps

}  // namespace

void compute_delay_unit(Io& io) {
  i16& speed = io.shared.speed_setting;
  if (speed == 7) {
    io.delays.delay_unit = 100;
    return;
  }
  // The reference writes the 4 back into the shared variables, so later readers no longer see 0.
  if (speed == 0) speed = 4;
  io.delays.delay_unit = runtime::to_int16(2000.0 / speed);
}

void short_pause(Io& io, i16 short_pause_count) {
  io.rt.pc().busy_wait(static_cast<std::int64_t>(io.shared.delay_scale) * short_pause_count);
}

void medium_pause(Io& io) {
  io.rt.pc().busy_wait(static_cast<std::int64_t>(io.shared.delay_scale) *
                       io.delays.medium_pause_count);
}

void timed_wait(Io& io, i16 wait_units) {
  const int unit = io.delays.delay_unit;
  for (int r = 0; r < io.shared.delay_scale; ++r) {
    for (int u = 0; u < wait_units; ++u) {
      for (int done = 0; done < unit;) {
        const int steps = std::min(kStepsPerPoll, unit - done);
        io.rt.pc().busy_wait(steps);
        done += steps;
        // A unit of 150 polls once, after its first 100 steps.
        if (steps < kStepsPerPoll) break;  // the rest of the unit holds no poll
        if (poll_key(io).code != 0 || io.keys.activity_result != kNothing) return;
      }
    }
  }
}

}  // namespace kw::screen
