/*
 * Real time is an anchor plus a millisecond counter: letting time pass or waiting for a key moves
 * the counter, while excess lag moves the anchor.
 */
#include "platform/terminal/machine_clock.h"

#include <algorithm>

namespace kw::platform {

using std::chrono::milliseconds;

MachineClock::Clock::time_point MachineClock::advance(std::int64_t ms, Clock::time_point real_now) {
  now_ms_ += std::max<std::int64_t>(ms, 0);
  const Clock::duration lag = real_now - due();
  // The whole lag is forgiven, not just the part over the limit: 130 ms behind moves the anchor by
  // 130, so due() equals real_now.
  if (lag > kMaxLag) anchor_ += lag;
  return due();
}

std::optional<MachineClock::Clock::time_point> MachineClock::pass(std::int64_t ms,
                                                                  Clock::time_point real_now) {
  const Clock::time_point until = advance(ms, real_now);
  if (until - real_now <= kMaxOwed) return std::nullopt;
  return until;
}

std::int64_t MachineClock::polls_begun(Clock::duration since, std::int64_t poll_ms,
                                       std::int64_t most) {
  // With 10 ms polls, 25 ms gives 25 / 10 + 1 = 3.
  const std::int64_t begun = since < Clock::duration::zero()
                                 ? 1
                                 : since / milliseconds(std::max<std::int64_t>(poll_ms, 1)) + 1;
  return std::clamp<std::int64_t>(begun, 1, std::max<std::int64_t>(most, 1));
}

void MachineClock::waited(Clock::time_point from, Clock::time_point to) {
  // If 30 ms is owed at `from`, an 80 ms wait adds only 50.
  const Clock::duration beyond_owed = to - std::max(from, due());
  if (beyond_owed > Clock::duration::zero()) {
    now_ms_ += std::chrono::duration_cast<milliseconds>(beyond_owed).count();
  }
}

}  // namespace kw::platform
