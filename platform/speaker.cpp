#include "platform/speaker.h"

namespace kw::platform {

void Speaker::control(std::uint8_t value) {
  // Bits 7-6 select the channel, bits 5-4 the access (0 is a latch command that changes
  // nothing here); the counting mode in bits 3-1 does not change the pitch of the square wave.
  const int channel = value >> 6;
  const int access = (value >> 4) & 3;
  if (channel != 2 || access == 0) return;
  access_ = access;
  high_next_ = false;
}

void Speaker::data(std::uint8_t value) {
  if (access_ == 1 || (access_ == 3 && !high_next_)) {
    divisor_ = static_cast<std::uint16_t>((divisor_ & 0xFF00) | value);
  } else {
    divisor_ = static_cast<std::uint16_t>((divisor_ & 0x00FF) | value << 8);
  }
  if (access_ == 3) {
    high_next_ = !high_next_;
    if (high_next_) return;  // the divisor is complete only with its high byte
  }
  update();
}

void Speaker::set_port61(std::uint8_t value) {
  port61_ = value;
  update();
}

void Speaker::update() {
  const bool on = (port61_ & 3) == 3;
  const double hz = on ? kTimerClockHz / (divisor_ == 0 ? 65536 : divisor_) : 0;
  if (hz == sounding_hz_) return;
  sounding_hz_ = hz;
  host_.tone(hz);
}

}  // namespace kw::platform
