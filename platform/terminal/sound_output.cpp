/*
 * Turns changes of tone into notes. A note's length is known only when the next change comes, so
 * `tone` sends off what `current_` held before storing the new change there. `finish` does the
 * same for the last note, then closes the device and writes the collected changes to the WAV file.
 */
#include "platform/terminal/sound_output.h"

#include "platform/terminal/wav_file.h"
#include "platform/translation.h"

namespace kw::platform {

SoundDevice& SoundOutput::device() {
  if (!device_) device_.emplace(places_, first_);
  return *device_;
}

void SoundOutput::end_note(std::int64_t now_ms) {
  const std::int64_t length_ms = now_ms - current_.at_ms;
  if (length_ms <= 0 || !played_) return;  // before the first note nothing has been looked for
  if (current_.freq_hz > 0) {
    device().play(current_.freq_hz, length_ms);
  } else if (length_ms <= kLongestPauseMs) {
    device().play(0, length_ms);
  }
}

bool SoundOutput::tone(std::int64_t now_ms, double freq_hz) {
  if (finished_ || freq_hz == current_.freq_hz) return false;
  end_note(now_ms);
  // Must be computed before `played_` and `current_` change. Silence from 200 to 450 lasts 250 ms
  // and continues the tune; from 500 to 751 it lasts 251 ms and a new one begins.
  const bool tune_begins = freq_hz > 0 && current_.freq_hz == 0 &&
                           (!played_ || now_ms - current_.at_ms > kLongestPauseMs);
  played_ = played_ || freq_hz > 0;
  current_ = {now_ms, freq_hz};
  if (!wav_path_.empty()) changes_.push_back(current_);
  return tune_begins && kind() == SoundDevice::Kind::kNone;
}

bool SoundOutput::finish(std::int64_t now_ms, std::string& error) {
  if (finished_) return true;
  // Set before the work, so a failed recording is not retried: a second call returns true.
  finished_ = true;
  // A closing silence is not sent.
  if (current_.freq_hz > 0) end_note(now_ms);
  if (device_) device_->close();
  if (wav_path_.empty()) return true;
  std::string cause;
  switch (record_wav(wav_path_, wav_appends_, changes_, now_ms, cause)) {
    case WavRecord::kWritten:
      return true;
    case WavRecord::kFull:
      wav_full_ = true;
      // TRANSLATORS: KEYWISE_WAV is the variable that names the sound file.
      error = printed(_("KEYWISE_WAV: the sound file %s has reached the 4 GiB limit of WAV files: "
                        "recording stopped"),
                      wav_path_.c_str());
      return false;
    case WavRecord::kFailed:
      break;
  }
  wav_failed_ = true;
  // TRANSLATORS: KEYWISE_WAV is the variable that names the sound file.
  error = printed(_("KEYWISE_WAV: cannot write the sound file %s: %s"), wav_path_.c_str(),
                  cause.c_str());
  return false;
}

}  // namespace kw::platform
