#pragma once
// Machine time on a real run: it advances only when the program lets time pass, and real time
// is kept in step with it by sleeping until the moment that machine time stands for.

#include <chrono>
#include <cstdint>
#include <optional>

namespace kw::platform {

class MachineClock {
 public:
  using Clock = std::chrono::steady_clock;
  /// When machine time falls further behind real time than this (the process was stopped, the
  /// terminal was slow to draw), the difference is forgiven instead of raced through.
  static constexpr Clock::duration kMaxLag = std::chrono::milliseconds(100);
  /// Machine time may run ahead of real time by this much without a sleep: a short pass is
  /// owed and slept off at the next wait, so that what the program drew before it shows at
  /// once instead of after the pass.
  static constexpr Clock::duration kMaxOwed = std::chrono::milliseconds(50);

  /// Machine time 0 is the real time `start`.
  explicit MachineClock(Clock::time_point start) : anchor_(start) {}

  /// Machine time in milliseconds.
  std::int64_t now_ms() const { return now_ms_; }
  /// Lets `ms` of machine time pass at real time `real_now`, and returns the real time to sleep
  /// until (in the past when machine time is behind).
  Clock::time_point advance(std::int64_t ms, Clock::time_point real_now);
  /// As `advance`, but returns nothing while machine time stands no more than `kMaxOwed` ahead
  /// of `real_now`: the pass is then owed, to be slept at a later wait.
  std::optional<Clock::time_point> pass(std::int64_t ms, Clock::time_point real_now);
  /// Whether `ms` more of machine time would stand no more than `kMaxOwed` ahead of `real_now`.
  bool may_owe(std::int64_t ms, Clock::time_point real_now) const {
    return due() + std::chrono::milliseconds(ms) - real_now <= kMaxOwed;
  }
  /// Of polls of `poll_ms` made back to back, how many had begun `since` after the first began:
  /// a key that arrives then is found by the poll after them. At least 1, at most `most`.
  static std::int64_t polls_begun(Clock::duration since, std::int64_t poll_ms, std::int64_t most);
  /// The program waited for a key from real time `from` to `to`. What machine time owed is
  /// slept in that wait; machine time moves on by the rest of it.
  void waited(Clock::time_point from, Clock::time_point to);
  /// Machine time stood still for `held` of real time (the program was stopped, or the screen
  /// could not be shown): the real time it stands for moves on by as much.
  void held(Clock::duration held) { anchor_ += held; }

 private:
  /// The real time that machine time stands for.
  Clock::time_point due() const { return anchor_ + std::chrono::milliseconds(now_ms_); }

  Clock::time_point anchor_;  ///< the real time of machine time 0
  std::int64_t now_ms_ = 0;
};

}  // namespace kw::platform
