#include "platform/terminal/sound_output.h"

#include <fstream>

namespace kw::platform {

void SoundOutput::end_note(std::int64_t now_ms) {
  const std::int64_t length_ms = now_ms - current_.at_ms;
  if (length_ms <= 0) return;
  if (current_.freq_hz > 0) {
    device_.play(current_.freq_hz, length_ms);
  } else if (played_ && length_ms <= kLongestPauseMs) {
    device_.play(0, length_ms);
  }
}

bool SoundOutput::tone(std::int64_t now_ms, double freq_hz) {
  if (finished_ || freq_hz == current_.freq_hz) return false;
  end_note(now_ms);
  const bool tune_begins = freq_hz > 0 && current_.freq_hz == 0 &&
                           (!played_ || now_ms - current_.at_ms > kLongestPauseMs);
  played_ = played_ || freq_hz > 0;
  current_ = {now_ms, freq_hz};
  if (!wav_path_.empty()) changes_.push_back(current_);
  return tune_begins && device_.kind() == SoundDevice::Kind::kNone;
}

bool SoundOutput::finish(std::int64_t now_ms, std::string& error) {
  if (finished_) return true;
  finished_ = true;
  if (current_.freq_hz > 0) end_note(now_ms);
  device_.close();
  if (wav_path_.empty()) return true;
  std::ofstream file(wav_path_, std::ios::binary | std::ios::trunc);
  if (file) write_wav(file, changes_, now_ms);
  if (!file.flush()) {
    error = "cannot write the sound file " + wav_path_;
    return false;
  }
  return true;
}

}  // namespace kw::platform
