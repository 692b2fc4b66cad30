// The error tune as the WAV file of KEYWISE_WAV holds it: the speaker's tone log of a headless
// run written by the terminal host's WAV writer, and the notes found again in its samples.

#include <gtest/gtest.h>

#include "platform/terminal/square_wave.h"
#include "practice/race/tunes.h"
#include "tests/testkit/lesson_rig.h"

namespace kw::testkit {
namespace {

// The 16-bit samples of a WAV file of one data chunk after the 44-byte header.
std::vector<std::int16_t> wav_samples(const std::string& wav) {
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
  EXPECT_EQ(wav.substr(36, 4), "data");
  std::vector<std::int16_t> samples;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
    samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(wav[i]) |
                                                static_cast<unsigned char>(wav[i + 1]) << 8));
  }
  return samples;
}

// The notes of a square wave: the spacing of its rising edges gives the frequency; a run of
// spacings within 1 % of each other is one note.
std::vector<double> notes_in(const std::vector<std::int16_t>& samples) {
  std::vector<std::size_t> rising;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] <= 0 && samples[i] > 0) rising.push_back(i);
  }
  std::vector<double> notes;
  const std::size_t periods = rising.size() < 2 ? 0 : rising.size() - 1;
  const auto length = [&](std::size_t j) { return double(rising[j + 1] - rising[j]); };
  std::size_t first = 0;
  for (std::size_t k = 1; k <= periods; ++k) {
    if (k == periods || std::abs(length(k) - length(first)) > 0.01 * length(first) + 1) {
      if (k - first >= 5) {
        notes.push_back(platform::kSampleRateHz * double(k - first) /
                        double(rising[k] - rising[first]));
      }
      first = k;
    }
  }
  return notes;
}

TEST(TuneWav, ErrorTuneHoldsItsThreeNotesInOrder) {
  LessonCourse course;
  LessonRig run(course);
  practice::sound_tune(run.p, practice::Tune::kError);
  std::vector<platform::ToneChange> changes;
  for (const ToneEvent& e : run.rig.host.tones()) changes.push_back({e.at_ms, e.freq_hz});
  std::string wav;
  ASSERT_TRUE(platform::write_wav(platform::append_to(wav), changes, run.rig.host.now_ms() + 10));
  const std::vector<double> notes = notes_in(wav_samples(wav));
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_NEAR(notes[0], 329, 3);
  EXPECT_NEAR(notes[1], 349, 3);
  EXPECT_NEAR(notes[2], 392, 3);
}

}  // namespace
}  // namespace kw::testkit
