#pragma once
// The host of a real run: the emulated screen drawn in the terminal (with the sequences of its
// terminfo entry), keys decoded from the terminal, machine time kept in step with real time, the
// speaker's tones sent to the sound output (else the terminal bell) and, with KEYWISE_WAV, to a
// WAV file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/terminal/keyboard_guide.h"
#include "platform/terminal/sound_device.h"

namespace kw::platform {

/// Ctrl+C ends the program as Ctrl+Break did on the PC: the host restores the terminal (as
/// `stop` does) and exits the process with this status, from inside `pass` or `wait_for_key`.
/// Files still open for output are not completed, as they were not after a break.
constexpr int kInterruptStatus = 130;
/// The status when the terminal hangs up while the program waits for input.
constexpr int kHangUpStatus = 129;

class TerminalHost final : public Host {
 public:
  /// Takes over the terminal (and installs the handlers that restore it on SIGINT, SIGTERM,
  /// SIGHUP and on a crash). Returns nothing and sets `error` when standard input or output is
  /// not a terminal or the terminal cannot be set up. The sound output is looked for in
  /// `sound_places` when a tune first plays, and not before.
  static std::unique_ptr<TerminalHost> start(
      std::string& error,
      const SoundDevice::Places& sound_places = SoundDevice::Places::of_this_machine());
  /// Restores the terminal and writes the KEYWISE_WAV file, if one was asked for.
  ~TerminalHost() override;

  /// Restores the terminal and ends the sound now (before an error report or a hand-over): the
  /// KEYWISE_WAV file is written here. Safe to call twice. Afterwards the host draws and sounds
  /// nothing, `pass` only sleeps and `wait_for_key` returns at once.
  void stop();
  /// From now on draws `keyboard` below the screen where the terminal has room for it
  /// (`KeyboardGuide::kRows` rows more than the screen's), the keys of the character under the
  /// cursor lit; it goes when the terminal shrinks and comes back when it grows.
  void show_guide(GuideKeyboard keyboard);
  /// `say` is called when Ctrl+C, or the terminal going away, ends the program from inside
  /// `pass` or `wait_for_key`: once the terminal is restored and before the process exits, so
  /// that what the program would have said at its end is said all the same. Empty: nothing.
  void on_ending_inside(std::function<void()> say);
  /// The program's screens leave their first row blank (the hub's pages): a terminal one row
  /// short shows them without it, where the others show the notice.
  void first_row_may_go();

  std::int64_t now_ms() const override;
  void pass(std::int64_t ms, Keyboard& keys) override;
  std::int64_t pass_polls(std::int64_t most, std::int64_t poll_ms, Keyboard& keys) override;
  void wait_for_key(Keyboard& keys) override;
  void show(const ScreenImage& image) override;
  std::string clock_text() const override;
  std::string local_time() const override;
  void bell() override;
  void tone(double freq_hz) override;
  std::string sound_output() const override;

 private:
  struct Impl;
  explicit TerminalHost(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kw::platform
