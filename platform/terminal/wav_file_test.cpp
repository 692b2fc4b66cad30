#include "platform/terminal/wav_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kw::platform {
namespace {

namespace fs = std::filesystem;

class WavFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kw_wav_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "run.wav").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  std::string path_;
  std::string cause_;
};

/// The samples of `ms` of machine time following `changes`, as the file holds them.
std::string samples(const std::vector<ToneChange>& changes, std::int64_t ms) {
  std::string out;
  EXPECT_TRUE(write_samples(append_to(out), changes, sample_at(ms)));
  return out;
}

TEST_F(WavFileTest, EachProgramOfAChainAddsItsSoundAfterTheOnesBefore) {
  const std::vector<ToneChange> first = {{0, 440}, {100, 0}}, second = {{50, 880}}, third = {};
  std::ofstream(path_) << "yesterday's run, longer than what follows";
  ASSERT_EQ(record_wav(path_, false, first, 200, cause_), WavRecord::kWritten);  // begun anew
  ASSERT_EQ(record_wav(path_, true, second, 150, cause_), WavRecord::kWritten);
  ASSERT_EQ(record_wav(path_, true, third, 30, cause_), WavRecord::kWritten);
  const std::string sound = samples(first, 200) + samples(second, 150) + samples(third, 30);
  EXPECT_EQ(contents(), wav_header(std::uint32_t(sound.size())) + sound);

  // Bytes that a broken write left after the recorded sound go; a file that is not a WAV file
  // of this kind is begun anew.
  std::ofstream(path_, std::ios::app) << "xyz";
  ASSERT_EQ(record_wav(path_, true, third, 10, cause_), WavRecord::kWritten);
  EXPECT_EQ(contents(), wav_header(std::uint32_t(sound.size() + 882)) + sound + samples({}, 10));
  for (const std::string& other : {std::string("RIFF"), wav_header(1000) + "short"}) {
    std::ofstream(path_, std::ios::trunc) << other;
    ASSERT_EQ(record_wav(path_, true, first, 20, cause_), WavRecord::kWritten);
    EXPECT_EQ(contents(), wav_header(1764) + samples(first, 20));
  }
  EXPECT_EQ(record_wav((dir_ / "none" / "x.wav").string(), false, first, 20, cause_),
            WavRecord::kFailed);
}

TEST_F(WavFileTest, RecordingStopsAtTheFormatsLimit) {
  // A file 100 ms short of the limit (sparse: nothing is written but its header).
  const std::uint64_t held = kWavMostDataBytes - 8820;
  { std::ofstream(path_, std::ios::binary) << wav_header(std::uint32_t(held)); }
  fs::resize_file(path_, kWavHeaderBytes + held);
  EXPECT_EQ(record_wav(path_, true, {{0, 440}}, 250, cause_), WavRecord::kFull);
  EXPECT_EQ(fs::file_size(path_), kWavHeaderBytes + kWavMostDataBytes);
  std::string header(kWavHeaderBytes, '\0');
  std::ifstream(path_, std::ios::binary).read(header.data(), std::streamsize(header.size()));
  EXPECT_EQ(header, wav_header(std::uint32_t(kWavMostDataBytes)));
  EXPECT_EQ(record_wav(path_, true, {{0, 440}}, 10, cause_), WavRecord::kFull);
  EXPECT_EQ(fs::file_size(path_), kWavHeaderBytes + kWavMostDataBytes);
}

TEST_F(WavFileTest, SoundTheFileCannotTakeIsAFailure) {
  // A file that may grow to 1000 bytes (a full disk): the samples stop there, the run's sound is
  // not called recorded.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const WavRecord result = record_wav(path_, false, {{0, 440}}, 200, cause_);
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(result, WavRecord::kFailed);
  EXPECT_EQ(cause_, "the file could not be written whole");
}

}  // namespace
}  // namespace kw::platform
