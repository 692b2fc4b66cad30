#include "platform/terminal/sound_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace kw::platform {
namespace {

namespace fs = std::filesystem;

class SoundOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kw_sound_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(SoundOutputTest, WritesTheWavFileOfWhatSoundedAtTheEnd) {
  const fs::path wav = dir_ / "run.wav";
  SoundOutput sound(wav.string());
  sound.tone(100, 440);
  sound.tone(100, 440);  // no change
  sound.tone(600, 0);
  EXPECT_FALSE(fs::exists(wav));
  std::string error;
  ASSERT_TRUE(sound.finish(1000, error)) << error;
  std::string expected;
  ASSERT_TRUE(write_wav(append_to(expected), {{100, 440}, {600, 0}}, 1000));
  EXPECT_EQ(contents(wav), expected);
  // Only the first end counts: later tones change nothing.
  sound.tone(1200, 880);
  ASSERT_TRUE(sound.finish(2000, error));
  EXPECT_EQ(contents(wav), expected);
}

// A file that cannot be written, or is no regular file, is one line naming it and why; a FIFO
// is never waited on.
TEST_F(SoundOutputTest, AFileThatCannotBeWrittenIsReported) {
  fs::create_directories(dir_ / "directory");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // Should the FIFO be waited on, a reader ends the wait after a while, holding it open.
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const int fd = ::open((dir_ / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (fd >= 0) ::close(fd);
  });
  struct Case {
    fs::path wav;
    std::string cause;
  };
  const Case cases[] = {{dir_ / "missing" / "run.wav", "No such file or directory"},
                        {dir_ / "directory", "Is a directory"},
                        {dir_ / "fifo", "is not a regular file"},
                        {"/dev/zero", "is not a regular file"}};
  for (const Case& c : cases) {
    SoundOutput sound(c.wav.string());
    sound.tone(0, 440);
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(sound.finish(50, error));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.cause;
    EXPECT_EQ(error, "KEYWISE_WAV: cannot write the sound file " + c.wav.string() + ": " + c.cause);
    EXPECT_TRUE(sound.wav_failed());
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  reader.join();
}

/// Waits up to three seconds for `path` to appear.
bool appears(const fs::path& path) {
  for (int i = 0; i < 300 && !fs::exists(path); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return fs::exists(path);
}

TEST_F(SoundOutputTest, NotesGoToThePlayerAsTheyEndWithTheShortPausesBetween) {
  // A stand-in for `aplay` that keeps its arguments and what it was sent.
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "aplay") << "#!/bin/sh\n"
                               << "echo \"$@\" > '" << (dir_ / "args").string() << "'\n"
                               << "cat > '" << (dir_ / "sent").string() << "'\n"
                               << "mv '" << (dir_ / "sent").string() << "' '"
                               << (dir_ / "played").string() << "'\n";
  chmod((bin / "aplay").c_str(), 0755);

  SoundOutput sound("", false,
                    {"/nonexistent/pulse.so", "/nonexistent/alsa.so", bin.string(), dir_.string()});
  sound.tone(0, 440);
  sound.tone(100, 0);
  sound.tone(150, 880);  // after a 50 ms pause
  sound.tone(250, 0);
  sound.tone(1000, 440);  // after 750 ms: too long a pause to send
  std::string error;
  ASSERT_TRUE(sound.finish(1100, error)) << error;

  ASSERT_TRUE(appears(dir_ / "played"));
  EXPECT_EQ(contents(dir_ / "args"), "-q -t raw -f S16_LE -r 44100 -c 1 -\n");
  SquareWave wave;
  std::vector<std::int16_t> expected;
  wave.render(440, 4410, expected);
  wave.render(0, 2205, expected);
  wave.render(880, 4410, expected);
  wave.render(440, 4410, expected);
  const std::string played = contents(dir_ / "played");
  ASSERT_EQ(played.size(), expected.size() * 2);
  EXPECT_EQ(played, std::string(reinterpret_cast<const char*>(expected.data()), played.size()));
}

/// The samples of `ms` of `freq_hz` from the start of a square wave, as bytes.
std::string note_bytes(double freq_hz, std::int64_t ms) {
  SquareWave wave;
  std::vector<std::int16_t> samples;
  wave.render(freq_hz, sample_at(ms), samples);
  return {reinterpret_cast<const char*>(samples.data()), samples.size() * 2};
}

TEST_F(SoundOutputTest, TheSoundServerComesFirstThenAlsaThenAplayThenNone) {
  // A stand-in `aplay` with a device to play on; the libraries' stand-in keeps what it is sent.
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "aplay") << "#!/bin/sh\ncat > /dev/null\n";
  chmod((bin / "aplay").c_str(), 0755);
  const fs::path sent = dir_ / "sent";
  setenv("KW_FAKE_SOUND_FILE", sent.c_str(), 1);
  struct Case {
    const char* refused;  // the stand-in's outputs that fail to open
    const char* device;   // what must exist for `aplay`
    SoundDevice::Kind kind;
    const char* settings;  // the line of the settings asked for, "" when the library is unused
  };
  for (const Case& c : {
           Case{"", "", SoundDevice::Kind::kPulseAudio,
                "pulse direction=1 format=3 rate=44100 channels=1 prebuf=1764\n"},
           Case{"pulse", "", SoundDevice::Kind::kAlsa,
                "alsa format=2 access=3 channels=1 rate=44100 start=1\n"},
           Case{"pulse alsa", "", SoundDevice::Kind::kAplay, ""},
           Case{"pulse alsa", "/nonexistent", SoundDevice::Kind::kNone, ""},
       }) {
    fs::remove(sent);
    setenv("KW_FAKE_SOUND_REFUSE", c.refused, 1);
    const std::string device = *c.device ? c.device : dir_.string();
    SoundOutput sound("", false,
                      {KW_FAKE_SOUND_LIBRARY, KW_FAKE_SOUND_LIBRARY, bin.string(), device});
    EXPECT_EQ(sound.kind(), c.kind) << c.refused;
    sound.tone(0, 440);
    sound.tone(100, 0);
    std::string error;
    ASSERT_TRUE(sound.finish(200, error));
    if (*c.settings != '\0') {
      EXPECT_EQ(contents(sent), c.settings + note_bytes(440, 100)) << c.refused;
    } else {
      EXPECT_FALSE(fs::exists(sent)) << c.refused;
    }
  }
  unsetenv("KW_FAKE_SOUND_REFUSE");
  unsetenv("KW_FAKE_SOUND_FILE");
  EXPECT_STREQ(SoundDevice::name(SoundDevice::Kind::kPulseAudio), "PulseAudio");
}

TEST_F(SoundOutputTest, TheMachinesAlsaLibraryTakesTheSamples) {
  // ALSA's own null device, which plays nothing and needs no sound card.
  const fs::path config = dir_ / "alsa.conf";
  std::ofstream(config) << "pcm.!default { type null }\n";
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  const std::unique_ptr<SoundSink> alsa = open_alsa_sink("libasound.so.2");
  unsetenv("ALSA_CONFIG_PATH");
  if (!alsa) GTEST_SKIP() << "no ALSA library on this machine";
  std::vector<std::int16_t> samples;
  SquareWave().render(440, 44100, samples);
  EXPECT_TRUE(alsa->write(samples));
  EXPECT_TRUE(alsa->write(samples));
}

TEST_F(SoundOutputTest, WithoutAnOutputEachTuneRingsTheBellOnce) {
  const SoundDevice::Places nowhere{"/nonexistent/pulse.so", "/nonexistent/alsa.so", "", ""};
  SoundOutput silent("", false, nowhere);
  ASSERT_EQ(silent.kind(), SoundDevice::Kind::kNone);
  struct Step {
    std::int64_t at_ms;
    double freq_hz;
    bool rings;
  };
  for (const Step& step : {Step{10, 440, true}, Step{100, 880, false},  // a tune of notes
                           Step{200, 0, false}, Step{450, 440, false},  // after a short pause
                           Step{500, 0, false}, Step{751, 660, true},   // a new tune
                           Step{800, 0, false}}) {
    EXPECT_EQ(silent.tone(step.at_ms, step.freq_hz), step.rings) << step.at_ms;
  }
  // A player that goes away (it could not play): the tunes after it ring the bell.
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "aplay") << "#!/bin/sh\nexit 1\n";
  chmod((bin / "aplay").c_str(), 0755);
  SoundOutput failing("", false, {"/nonexistent/pulse.so", "", bin.string(), dir_.string()});
  ASSERT_EQ(failing.kind(), SoundDevice::Kind::kAplay);
  std::int64_t at = 0;
  for (; at < 30000 && failing.kind() != SoundDevice::Kind::kNone; at += 1000) {
    failing.tone(at, 440);
    failing.tone(at + 100, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(failing.kind(), SoundDevice::Kind::kNone);
  EXPECT_TRUE(failing.tone(at + 1000, 440));

  // With an output the tones are heard, never the bell.
  setenv("KW_FAKE_SOUND_FILE", (dir_ / "sent").c_str(), 1);
  SoundOutput heard("", false, {KW_FAKE_SOUND_LIBRARY, "", "", ""});
  ASSERT_EQ(heard.kind(), SoundDevice::Kind::kPulseAudio);
  EXPECT_FALSE(heard.tone(10, 440));
  unsetenv("KW_FAKE_SOUND_FILE");
}

TEST_F(SoundOutputTest, FindsProgramsOnlyWhereThePathSaysAndOnlyExecutables) {
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "player") << "#!/bin/sh\n";
  std::ofstream(bin / "notes") << "text\n";
  chmod((bin / "player").c_str(), 0755);
  const std::string path = "/nonexistent::" + bin.string();
  EXPECT_EQ(find_on_path("player", path), (bin / "player").string());
  EXPECT_EQ(find_on_path("notes", path), "");
  EXPECT_EQ(find_on_path("player", "/nonexistent"), "");
}

}  // namespace
}  // namespace kw::platform
