#pragma once
// The outputs that the speaker's samples (S16_LE, 44.1 kHz, mono) can go to: the desktop's sound
// server through PulseAudio's simple API (which PipeWire serves too), ALSA, or the `aplay`
// program. The two libraries are loaded when the first tune plays, if the machine has them, so
// a build needs neither.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kw::platform {

/// Where samples go; writing never waits for more than the output's short buffer.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  /// Sends `samples`; what does not fit into the output's buffer may be dropped. False once the
  /// output has gone away.
  virtual bool write(const std::vector<std::int16_t>& samples) = 0;
};

/// A stream to the sound server through the PulseAudio simple library `library`; none when the
/// library or the server is missing.
std::unique_ptr<SoundSink> open_pulse_sink(const std::string& library);
/// The ALSA default device through the library `library`; none when the library or a device
/// is missing.
std::unique_ptr<SoundSink> open_alsa_sink(const std::string& library);
/// A pipe to the player program `aplay` (a full path).
std::unique_ptr<SoundSink> open_aplay_sink(const std::string& aplay);

}  // namespace kw::platform
