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
  if (speed == 0) speed = 4;
  io.delays.delay_unit = runtime::to_int16(2000.0 / speed);
}

void short_pause(Io& io) {
  io.rt.pc().busy_wait(static_cast<std::int64_t>(io.shared.delay_scale) *
                       io.delays.short_pause_count);
  io.delays.short_pause_count = 200;
}

void medium_pause(Io& io) {
  io.rt.pc().busy_wait(static_cast<std::int64_t>(io.shared.delay_scale) *
                       io.delays.medium_pause_count);
}

void timed_wait(Io& io) {
  DelayState& d = io.delays;
  for (int r = 0; r < io.shared.delay_scale; ++r) {
    for (int u = 0; u < d.wait_units; ++u) {
      for (int done = 0; done < d.delay_unit;) {
        const int steps = std::min(kStepsPerPoll, d.delay_unit - done);
        io.rt.pc().busy_wait(steps);
        done += steps;
        if (steps < kStepsPerPoll) break;  // the rest of the unit holds no poll
        poll_key(io);
        if (io.keys.activity_result != 0 || io.keys.key_code != 0) {
          d.wait_units = 1;
          return;
        }
      }
    }
  }
  d.wait_units = 1;
}

}  // namespace kw::screen
