#pragma once
// Where the speaker's tones go on a real run: the sound device, as each note ends (or, without
// one, the terminal bell once a tune), and the WAV file named by KEYWISE_WAV, written when the
// run ends.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/sound_device.h"
#include "platform/terminal/square_wave.h"

namespace kw::platform {

class SoundOutput {
 public:
  /// A pause between notes longer than this is not sent to the device (it would only delay the
  /// next tune); shorter ones keep the rhythm of a tune. A note after a longer one begins a tune.
  static constexpr std::int64_t kLongestPauseMs = 250;

  /// `wav_path` names the WAV file to write at the end, or is empty for none; with
  /// `wav_appends` the sound goes after what the file holds (an earlier program of the chain
  /// wrote it). The sound output is looked for in `places` when a tune first begins (or its
  /// name is asked for), from `first` on in the order of choice, and never before.
  explicit SoundOutput(std::string wav_path, bool wav_appends = false,
                       SoundDevice::Places places = SoundDevice::Places::of_this_machine(),
                       SoundDevice::Kind first = SoundDevice::Kind::kPulseAudio)
      : wav_path_(std::move(wav_path)),
        wav_appends_(wav_appends),
        places_(std::move(places)),
        first_(first) {}

  /// The sound output in use, looked for now if nothing has looked for it yet.
  SoundDevice::Kind kind() { return device().kind(); }
  /// What was found, for the next program of a chain: none while nothing has looked.
  std::optional<SoundDevice::Kind> found() const {
    return device_ ? std::optional(device_->kind()) : std::nullopt;
  }
  /// The speaker changes to `freq_hz` (0 = silent) at machine time `now_ms`. True when the
  /// terminal bell should ring instead: there is no sound output and a tune begins.
  bool tone(std::int64_t now_ms, double freq_hz);
  /// Ends the sound at `now_ms`: the note still sounding goes to the device and the WAV file is
  /// written. Returns false and sets `error` (one line) when the file cannot be written or has
  /// reached the format's limit. Only the first call does anything.
  bool finish(std::int64_t now_ms, std::string& error);
  /// The WAV file has reached the format's limit: nothing more can be recorded in it.
  bool wav_full() const { return wav_full_; }
  /// The WAV file could not be written: nothing more is recorded in it.
  bool wav_failed() const { return wav_failed_; }

 private:
  SoundDevice& device();
  /// Sends the note that sounded from the last change until `now_ms` to the device.
  void end_note(std::int64_t now_ms);

  std::string wav_path_;
  bool wav_appends_ = false;
  bool wav_full_ = false;
  bool wav_failed_ = false;
  std::vector<ToneChange> changes_;  ///< every change, for the WAV file
  ToneChange current_;               ///< what sounds now and since when
  bool played_ = false;              ///< a note has sounded
  bool finished_ = false;
  SoundDevice::Places places_;
  SoundDevice::Kind first_;
  std::optional<SoundDevice> device_;  ///< none until a tune or a question needs it
};

}  // namespace kw::platform
