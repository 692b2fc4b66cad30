#pragma once
// The machine's sound output, in this order of choice: the desktop's sound server (PulseAudio's
// simple API, which PipeWire serves too), else ALSA, else the `aplay` program, else none. Notes
// are sent as raw samples (S16_LE, 44.1 kHz, mono) and never make the program wait.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/sound_sink.h"
#include "platform/terminal/square_wave.h"

namespace kw::platform {

class SoundDevice {
 public:
  /// Where to look for the outputs.
  struct Places {
    std::string pulse_library;  ///< the PulseAudio simple library
    std::string alsa_library;   ///< the ALSA library
    std::string path_list;      ///< directories to find `aplay` in, as in PATH
    std::string device;         ///< what must exist for `aplay` to have a device
    /// The libraries by their usual names, PATH and /dev/snd.
    static Places of_this_machine();
  };
  enum class Kind { kPulseAudio, kAlsa, kAplay, kNone };

  /// Opens the first output of `places` that works, from `first` on in the order of choice (an
  /// earlier program of the chain found those before it missing).
  explicit SoundDevice(const Places& places, Kind first = Kind::kPulseAudio);

  /// The output in use: none once the output has gone away.
  Kind kind() const { return kind_; }
  /// Its name, as `keywise --version` and the About page give it.
  static const char* name(Kind kind);
  /// The word that tells the next program of a chain what was found ("pulse", "alsa", "aplay",
  /// "none"), and the kind such a word names (none for any other text).
  static const char* chain_word(Kind kind);
  static std::optional<Kind> from_chain_word(std::string_view word);

  /// Plays `ms` milliseconds of `freq_hz` (0 = a pause). Without an output, or once it went
  /// away, nothing sounds.
  void play(double freq_hz, std::int64_t ms);
  /// Ends the output once what it holds has played.
  void close();

 private:
  Kind kind_ = Kind::kNone;
  std::unique_ptr<SoundSink> sink_;
  SquareWave wave_;
};

/// The full path of `program` in the directories of `path_list` (as in PATH), or "" when none of
/// them holds an executable of that name.
std::string find_on_path(const std::string& program, const std::string& path_list);

}  // namespace kw::platform
