#pragma once
// The speaker's sound as samples: a square wave at the tone's frequency, 16-bit mono PCM at
// 44.1 kHz, and the WAV file of a whole run.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::platform {

constexpr int kSampleRateHz = 44100;

/// From `at_ms` of machine time on the speaker sounds `freq_hz` (0 = silent).
struct ToneChange {
  std::int64_t at_ms = 0;
  double freq_hz = 0;
  bool operator==(const ToneChange&) const = default;
};

/// The sample index at which `ms` of machine time begins.
std::int64_t sample_at(std::int64_t ms);

/// A square wave whose phase runs on across changes of frequency, so notes join without clicks.
class SquareWave {
 public:
  static constexpr std::int16_t kAmplitude = 8000;
  /// Appends `count` samples of `freq_hz` (silence when it is 0 or less) to `out`.
  void render(double freq_hz, std::int64_t count, std::vector<std::int16_t>& out);

 private:
  double phase_ = 0;  ///< position in the current period, 0..1
};

/// The header of a WAV file (RIFF, PCM, 16-bit mono, 44.1 kHz) whose samples take `data_bytes`.
std::string wav_header(std::uint32_t data_bytes);
constexpr std::size_t kWavHeaderBytes = 44;

/// Where the bytes of a file go, piece by piece: false when a piece could not be kept.
using ByteSink = std::function<bool(std::string_view bytes)>;

/// A sink that appends every piece to `bytes`.
ByteSink append_to(std::string& bytes);

/// Writes the first `count` samples (16-bit little-endian) of what the speaker played from
/// machine time 0 on, following `changes` (in time order; silent before the first); false as
/// soon as `out` keeps a piece no longer.
bool write_samples(const ByteSink& out, const std::vector<ToneChange>& changes, std::int64_t count);

/// Writes a WAV file of what the speaker played from machine time 0 to `end_ms`.
bool write_wav(const ByteSink& out, const std::vector<ToneChange>& changes, std::int64_t end_ms);

}  // namespace kw::platform
