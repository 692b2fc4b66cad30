#pragma once
// Timer channel 2 and the speaker port 61h: the divisor a program writes to the timer, sounded
// when port 61h opens the timer's gate and turns the speaker on.

#include <cstdint>

#include "platform/host.h"

namespace kw::platform {

class Speaker {
 public:
  static constexpr double kTimerClockHz = 1193182;  ///< the timer's input clock

  explicit Speaker(Host& host) : host_(host) {}

  /// Port 43h: the timer's control word (only those for channel 2 matter here).
  void control(std::uint8_t value);
  /// Port 42h: the next byte of channel 2's divisor.
  void data(std::uint8_t value);
  /// Port 61h written: bit 0 opens the timer's gate, bit 1 turns the speaker on.
  void set_port61(std::uint8_t value);
  /// Port 61h read: the value last written.
  std::uint8_t port61() const { return port61_; }

 private:
  void update();

  Host& host_;
  std::uint16_t divisor_ = 0;  ///< 0 counts as 65536, as on the timer
  int access_ = 3;             ///< 1 low byte only, 2 high byte only, 3 low then high
  bool high_next_ = false;     ///< in low-then-high access, the next byte is the high one
  std::uint8_t port61_ = 0;
  double sounding_hz_ = 0;  ///< what the host was last told
};

}  // namespace kw::platform
