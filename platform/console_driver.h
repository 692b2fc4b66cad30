#pragma once
// The console driver of the operating system: the bytes that programs write to the console
// (DOS character output, the run-time's print) become characters at the hardware cursor, with
// the control characters 7, 8, 10 and 13 and the ANSI escape sequences it understands.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/display.h"
#include "platform/host.h"

namespace kw::platform {

class ConsoleDriver {
 public:
  ConsoleDriver(Display& display, Host& host) : display_(display), host_(host) {}

  /// Interprets `bytes` in order (a sequence may be split across calls). Every byte is also
  /// handed to the host's `console_bytes`.
  void write(std::string_view bytes);
  /// The attribute the driver writes characters with (7 at start).
  std::uint8_t attribute() const;

 private:
  static constexpr int kMaxParams = 16;
  enum class State { kText, kEscape, kSequence };

  void put(std::uint8_t byte);
  void sequence_byte(std::uint8_t byte);
  void perform(char command);
  void select_graphic_rendition();
  int param(int i) const { return i < count_ ? params_[i] : 0; }

  Display& display_;
  Host& host_;
  State state_ = State::kText;
  // The sequence being read: its numeric parameters and whether it is one this driver can act on.
  std::array<int, kMaxParams> params_{};
  int count_ = 0;
  bool usable_ = true;
  // The graphic rendition, in PC colour numbers.
  int foreground_ = 7;
  int background_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  bool hidden_ = false;
};

}  // namespace kw::platform
