#include "platform/terminal/sound_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  std::ostringstream expected;
  write_wav(expected, {{100, 440}, {600, 0}}, 1000);
  EXPECT_EQ(contents(wav), expected.str());
  // Only the first end counts: later tones change nothing.
  sound.tone(1200, 880);
  ASSERT_TRUE(sound.finish(2000, error));
  EXPECT_EQ(contents(wav), expected.str());
}

TEST_F(SoundOutputTest, AFileThatCannotBeWrittenIsReported) {
  const fs::path wav = dir_ / "missing" / "run.wav";
  SoundOutput sound(wav.string());
  sound.tone(0, 440);
  std::string error;
  EXPECT_FALSE(sound.finish(50, error));
  EXPECT_EQ(error, "cannot write the sound file " + wav.string());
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

  SoundOutput sound("", {bin.string(), dir_.string()});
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
