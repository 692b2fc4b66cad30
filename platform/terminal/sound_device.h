#pragma once
// The machine's sound device, reached through the `aplay` program when the machine has one:
// notes are sent as raw samples (S16_LE, 44.1 kHz, mono) through a pipe that never blocks.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/terminal/square_wave.h"

namespace kw::platform {

class SoundDevice {
 public:
  /// Where to look for the player and the device.
  struct Places {
    std::string path_list;  ///< directories to find `aplay` in, as in PATH
    std::string device;     ///< what must exist for a sound device to be there
    /// PATH and /dev/snd.
    static Places of_this_machine();
  };

  explicit SoundDevice(Places places) : places_(std::move(places)) {}
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  /// Plays `ms` milliseconds of `freq_hz` (0 = a pause). The first call starts `aplay` when it
  /// is on the path and the device exists; without them, or once the pipe broke, nothing
  /// sounds.
  /// Samples that do not fit into the pipe at once are dropped rather than waited for.
  void play(double freq_hz, std::int64_t ms);
  /// Closes the pipe: `aplay` plays what it holds and ends by itself.
  void close();

 private:
  bool open();

  Places places_;
  int fd_ = -1;         ///< write end of the pipe to `aplay`
  bool tried_ = false;  ///< the start of `aplay` was attempted
  SquareWave wave_;
};

/// The full path of `program` in the directories of `path_list` (as in PATH), or "" when none of
/// them holds an executable of that name.
std::string find_on_path(const std::string& program, const std::string& path_list);

}  // namespace kw::platform
