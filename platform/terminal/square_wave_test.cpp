#include "platform/terminal/square_wave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kw::platform {
namespace {

std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
  return value;
}

/// The samples of a WAV file written by `write_wav`, after checking its header.
std::vector<std::int16_t> read_wav(const std::string& bytes) {
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(le(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le(bytes, 16, 4), 16u);     // format block size
  EXPECT_EQ(le(bytes, 20, 2), 1u);      // PCM
  EXPECT_EQ(le(bytes, 22, 2), 1u);      // mono
  EXPECT_EQ(le(bytes, 24, 4), 44100u);  // samples per second
  EXPECT_EQ(le(bytes, 28, 4), 88200u);  // bytes per second
  EXPECT_EQ(le(bytes, 32, 2), 2u);      // bytes per frame
  EXPECT_EQ(le(bytes, 34, 2), 16u);     // bits per sample
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(le(bytes, 40, 4), bytes.size() - 44);
  std::vector<std::int16_t> samples;
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    samples.push_back(std::int16_t(le(bytes, at, 2)));
  }
  return samples;
}

/// Periods begun (rises through zero) among samples [from, to).
int rises(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int count = 0;
  for (std::size_t i = from + 1; i < to; ++i) count += s[i - 1] <= 0 && s[i] > 0;
  return count;
}

bool silent(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (s[i] != 0) return false;
  }
  return true;
}

TEST(SquareWave, WavFileFollowsTheTonesInMachineTime) {
  std::string out;
  // Silent for 0.5 s, 440 Hz for 1 s, 1000 Hz for 0.5 s, silent to 2.5 s.
  ASSERT_TRUE(write_wav(append_to(out), {{500, 440}, {1500, 1000}, {2000, 0}}, 2500));
  const std::vector<std::int16_t> s = read_wav(out);
  ASSERT_EQ(s.size(), 2500u * 441 / 10);
  EXPECT_TRUE(silent(s, 0, 22050));
  EXPECT_NEAR(rises(s, 22050, 66150), 440, 1);
  EXPECT_NEAR(rises(s, 66150, 88200), 500, 1);
  EXPECT_TRUE(silent(s, 88200, s.size()));
  for (std::size_t i = 22050; i < 88200; ++i) {
    ASSERT_EQ(std::abs(s[i]), SquareWave::kAmplitude) << i;
  }
}

TEST(SquareWave, ToneStillSoundingAtTheEndIsCutThere) {
  std::string out;
  ASSERT_TRUE(write_wav(append_to(out), {{0, 200}}, 100));
  const std::vector<std::int16_t> s = read_wav(out);
  ASSERT_EQ(s.size(), 4410u);
  EXPECT_EQ(rises(s, 0, s.size()), 19);  // 20 periods, the first rise at sample 0 uncounted
}

TEST(SquareWave, NothingPlayedIsAnEmptyWavFile) {
  std::string out;
  ASSERT_TRUE(write_wav(append_to(out), {}, 0));
  EXPECT_TRUE(read_wav(out).empty());
  EXPECT_EQ(out.size(), 44u);
}

}  // namespace
}  // namespace kw::platform
