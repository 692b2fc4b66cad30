#pragma once
// The emulated PC that both programs run on: memory regions, ports, the software interrupts
// they call, the console, the keyboard buffer and machine time. Nothing above this layer knows
// that there is no real PC underneath.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/machine_settings.h"
#include "platform/regs.h"
#include "platform/screen_image.h"

namespace kw::platform {

class Display;
class ConsoleDriver;
class Speaker;

class Pc {
 public:
  static constexpr std::int64_t kBusyStepMs = 1;   ///< one busy-wait step of machine time
  static constexpr std::int64_t kEmptyPollMs = 5;  ///< a keyboard poll that finds no key

  Pc(const MachineSettings& settings, Host& host);
  ~Pc();
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  const MachineSettings& settings() const { return settings_; }
  Host& host() { return host_; }

  /// Reads a byte of memory: display memory (B800h, 16 KiB; B000h, 4 KiB), the BIOS data area
  /// (0040:0000..00FF), the equipment byte 0000:0410 and the firmware bytes F000:FFE0..FFFF.
  /// Anything else reads as 0.
  std::uint8_t peek(std::uint16_t segment, std::uint16_t offset) const;
  /// Writes a byte of memory where memory is writable (display memory, the BIOS data area).
  void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
  /// Reads a port: the display status (3DAh or 3BAh, bit 0 toggling on each read), 61h.
  std::uint8_t in(std::uint16_t port);
  /// Writes a port: 42h, 43h (timer channel 2), 61h (speaker gate and data).
  void out(std::uint16_t port, std::uint8_t value);

  /// Interrupt 10h: video services 0 (mode), 1 (cursor shape), 2 (set cursor), 3 (read cursor),
  /// 9 (character and attribute), 0Bh (border), 0Eh (teletype).
  void int10(Regs& r);
  /// Interrupt 21h: function 2 (character output through the console driver), 30h (version).
  void int21(Regs& r);
  /// Interrupt 49h, the video service of machine type 5: functions 1, 2, 3, 9 and 13h.
  void int49(Regs& r);

  /// Writes bytes through the console driver, as DOS character output does (escape sequences,
  /// control characters 7, 8, 10, 13, wrap and scroll).
  void console_write(std::string_view bytes);

  /// Takes the next key from the buffer; an empty result costs `kEmptyPollMs` of machine time.
  std::string poll_key();
  /// Makes up to `most` empty keyboard polls, as that many `poll_key` calls finding nothing
  /// would, and stops as soon as a key is pending (it stays in the buffer): returns the polls
  /// made, each of which cost `kEmptyPollMs`. A loop that polls until a budget runs out waits
  /// here in one piece.
  std::int64_t empty_polls_until_key(std::int64_t most);
  /// Returns once a key is pending (without taking it); the wait costs the time waited.
  void wait_for_key();
  /// Lets `steps` busy-wait steps pass (`kBusyStepMs` each).
  void busy_wait(std::int64_t steps);
  /// Machine time in milliseconds.
  std::int64_t now_ms() const { return host_.now_ms(); }
  /// Hands a changed screen to the host; called before every wait and by `pass`.
  void refresh();

  /// What the display shows now.
  ScreenImage screen() const;
  Keyboard& keyboard() { return keyboard_; }

 private:
  void pass(std::int64_t ms);

  MachineSettings settings_;
  Host& host_;
  Keyboard keyboard_;
  std::uint8_t bios_data_[256] =
      {};  ///< 0040:0000..00FF, before the display that keeps its state there
  std::uint8_t firmware_[32] = {};   ///< F000:FFE0..FFFF
  std::uint8_t display_status_ = 0;  ///< bit 0 toggles on every read
  std::unique_ptr<Display> display_;
  ScreenImage shown_;  ///< the screen last handed to the host; its cells keep their room
  std::unique_ptr<ConsoleDriver> console_;
  std::unique_ptr<Speaker> speaker_;
};

}  // namespace kw::platform
