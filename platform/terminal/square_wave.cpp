/*
 * Turns a list of tone changes into 16-bit PCM bytes, bare or as a WAV file. The header goes out
 * first, its sizes worked out from the end time, and the samples follow in chunks, so a sink never
 * has to seek back. One wave object serves the whole run and carries its phase from tone to tone.
 */
#include "platform/terminal/square_wave.h"

#include <algorithm>
#include <string>

namespace kw::platform {
namespace {

constexpr int kBytesPerSample = 2;
constexpr std::int64_t kChunkSamples = 1 << 16;  // samples rendered at a time

void put_le(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string wav_header(std::uint32_t data_bytes) {
  std::string h;
  h += "RIFF";
  // The 44-byte header less the 8 bytes of "RIFF" and this field.
  put_le(h, 36 + data_bytes, 4);  // size of what follows
  h += "WAVEfmt ";
  put_le(h, 16, 4);  // size of the format block
  put_le(h, 1, 2);   // PCM
  put_le(h, 1, 2);   // mono
  put_le(h, kSampleRateHz, 4);
  put_le(h, kSampleRateHz * kBytesPerSample, 4);  // bytes per second
  put_le(h, kBytesPerSample, 2);                  // bytes per sample frame
  put_le(h, 16, 2);                               // bits per sample
  h += "data";
  put_le(h, data_bytes, 4);
  return h;
}

// Multiplying first keeps the precision; the result is cut down, so 1 ms gives 44 and 10 ms gives
// 441.
std::int64_t sample_at(std::int64_t ms) {
  return ms * kSampleRateHz / 1000;
}

void SquareWave::render(double freq_hz, std::int64_t count, std::vector<std::int16_t>& out) {
  if (freq_hz <= 0) {
    out.insert(out.end(), std::size_t(count), 0);
    return;
  }
  const double step = freq_hz / kSampleRateHz;
  for (std::int64_t i = 0; i < count; ++i) {
    out.push_back(phase_ < 0.5 ? kAmplitude : std::int16_t(-kAmplitude));
    phase_ += step;
    // Keeps the fraction only, even when a step spans several periods.
    phase_ -= int(phase_);
  }
}

ByteSink append_to(std::string& bytes) {
  // The sink holds a reference, so `bytes` must outlive it.
  return [&bytes](std::string_view piece) {
    bytes += piece;
    return true;
  };
}

bool write_samples(const ByteSink& out, const std::vector<ToneChange>& changes,
                   std::int64_t total) {
  SquareWave wave;
  std::vector<std::int16_t> samples;
  std::string bytes;
  std::int64_t done = 0;
  double freq_hz = 0;
  auto next = changes.begin();
  while (done < total) {
    while (next != changes.end() && sample_at(next->at_ms) <= done) freq_hz = (next++)->freq_hz;
    // Changes due by `done` are used up, the last one winning, so `until` lies ahead and each pass
    // renders at least one sample.
    const std::int64_t until =
        next == changes.end() ? total : std::min(total, sample_at(next->at_ms));
    const std::int64_t count = std::min(until - done, kChunkSamples);
    samples.clear();
    wave.render(freq_hz, count, samples);
    bytes.clear();
    for (std::int16_t s : samples) put_le(bytes, std::uint16_t(s), kBytesPerSample);
    if (!out(bytes)) return false;
    done += count;
  }
  return true;
}

bool write_wav(const ByteSink& out, const std::vector<ToneChange>& changes, std::int64_t end_ms) {
  const std::int64_t total = sample_at(std::max<std::int64_t>(end_ms, 0));
  return out(wav_header(std::uint32_t(total * kBytesPerSample))) &&
         write_samples(out, changes, total);
}

}  // namespace kw::platform
