#include "platform/terminal/terminal_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/terminal/square_wave.h"
#include "tests/testkit/pty_rig.h"

namespace kw::platform {
namespace {

using std::chrono::milliseconds;
using Reporter = PtyRig::Reporter;
using SteadyClock = std::chrono::steady_clock;

/// A line of 45 characters, as a race line is typed.
const std::string kLine = "the quick brown fox jumps over the lazy dog 12";

/// Takes keys as a program does between its polls, until `count` came or 2 s of polls passed.
std::string take_keys(TerminalHost& host, Keyboard& keys, std::size_t count) {
  std::string got;
  for (int poll = 0; poll < 400 && got.size() < count; ++poll) {
    if (keys.empty()) host.pass(5, keys);
    if (!keys.empty()) got += keys.pop();
  }
  return got;
}

/// A screen of blanks with `text` at the start of row 3.
ScreenImage screen_with(const std::string& text) {
  ScreenImage image;
  image.cells.assign(ScreenImage::kRows * image.cols, Cell{});
  for (std::size_t i = 0; i < text.size(); ++i) image.cells[3 * 80 + i].ch = std::uint8_t(text[i]);
  return image;
}

long long ms_since(SteadyClock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start).count();
}

TEST(TerminalHost, KeysOfABurstBeyondTheBufferWaitAndComeInOrder) {
  PtyRig rig({}, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    report.line("ready");
    // Every key has arrived before the program looks: far more than the buffer holds.
    std::this_thread::sleep_for(milliseconds(300));
    report.line(take_keys(host, keys, kLine.size()));
  });
  ASSERT_EQ(rig.report(), "ready");
  rig.type(kLine);  // one write
  EXPECT_EQ(rig.report(), kLine);
  EXPECT_EQ(rig.status(), 0);
}

TEST(TerminalHost, DrainingDiscardsTheKeysThatHadComeAndNoLaterOnes) {
  PtyRig rig({}, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    report.line("ready");
    std::this_thread::sleep_for(milliseconds(300));
    // As the programs drain the buffer: take keys until a poll finds none.
    for (;;) {
      if (keys.empty()) host.pass(5, keys);
      if (keys.empty()) break;
      keys.pop();
    }
    report.line("drained");
    report.line(take_keys(host, keys, 3));
  });
  ASSERT_EQ(rig.report(), "ready");
  rig.type("abcdefghijklmnopqrstuvwxyz");
  ASSERT_EQ(rig.report(), "drained");
  rig.type("XYZ");
  EXPECT_EQ(rig.report(), "XYZ");
}

TEST(TerminalHost, FunctionKeysWithModifiersComeWholeIntoARace) {
  PtyRig rig({}, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    report.line("ready");
    std::string codes;
    for (const char c : take_keys(host, keys, 7)) codes += std::to_string(std::uint8_t(c)) + " ";
    report.line(codes);
  });
  ASSERT_EQ(rig.report(), "ready");
  rig.type("a\x1b[1;5Ab\x1b[23~\x1b[9;9~c");  // Ctrl+Up, F11 and a key of no PC
  EXPECT_EQ(rig.report(), "97 0 141 98 0 133 99 ");
}

TEST(TerminalHost, CtrlZGivesTheTerminalBackAndMachineTimeStandsStillWhileStopped) {
  PtyRig::Options options;
  options.as_job = true;
  options.stopped_for = milliseconds(600);
  PtyRig rig(options, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    host.show(screen_with("Chaser"));
    host.pass(100, keys);
    report.line("ready");
    // Waiting for a key: the wait's time counts, the stopped time does not.
    const std::int64_t before = host.now_ms();
    host.wait_for_key(keys);
    report.line("waited " + std::to_string(host.now_ms() - before < 400) + " " + keys.pop());
    // A budget of polls, stopped in the middle: after the continuation the rest is slept.
    report.line("polls");
    const auto start = SteadyClock::now();
    const std::int64_t made = host.pass_polls(100, 5, keys);
    report.line("made " + std::to_string(made) + " " + std::to_string(ms_since(start) >= 1050));
  });
  ASSERT_EQ(rig.report(), "ready");
  ASSERT_TRUE(rig.wait_for_output("Chaser"));
  const std::size_t drawn = rig.output().size();
  rig.type("\x1a");
  EXPECT_EQ(rig.report(), "stopped cooked");
  ASSERT_EQ(rig.report(), "continued");
  rig.type("k");
  EXPECT_EQ(rig.report(), "waited 1 k");
  // Given back with the terminal's normal screen, taken again and drawn whole.
  ASSERT_TRUE(rig.wait_for_output("Chaser", drawn));
  const std::string after = rig.output().substr(drawn);
  const std::size_t left = after.find("\x1b[?1049l");
  const std::size_t back = after.find("\x1b[?1049h");
  EXPECT_NE(left, std::string::npos);
  EXPECT_NE(back, std::string::npos);
  EXPECT_LT(left, back);
  EXPECT_NE(after.find("Chaser", back), std::string::npos);

  ASSERT_EQ(rig.report(), "polls");
  std::this_thread::sleep_for(milliseconds(50));
  rig.type("\x1a");
  EXPECT_EQ(rig.report(), "stopped cooked");
  EXPECT_EQ(rig.report(), "continued");
  EXPECT_EQ(rig.report(), "made 100 1");
  EXPECT_EQ(rig.status(), 0);
}

TEST(TerminalHost, MachineTimeStandsStillWhileTheTerminalIsTooSmall) {
  PtyRig::Options small;
  small.rows = 20;
  small.cols = 60;
  PtyRig rig(small, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    host.show(screen_with("Race"));
    const std::int64_t before = host.now_ms();
    const auto start = SteadyClock::now();
    report.line("ready");
    host.pass(100, keys);  // stands still until the terminal is large enough
    report.line("passed " + std::to_string(host.now_ms() - before) + " " +
                std::to_string(ms_since(start) >= 400) + " " + std::to_string(keys.size()));
    report.line(take_keys(host, keys, 1));
  });
  ASSERT_EQ(rig.report(), "ready");
  std::this_thread::sleep_for(milliseconds(400));
  rig.type("xyz");  // typed blind: not taken
  std::this_thread::sleep_for(milliseconds(100));
  rig.resize(25, 80);
  EXPECT_EQ(rig.report(), "passed 100 1 0");
  rig.type("k");
  EXPECT_EQ(rig.report(), "k");
  ASSERT_TRUE(rig.wait_for_output("Race"));
  const std::string output = rig.output();
  // The terminal is asked to grow, once; the notice says by how much, and how to leave.
  EXPECT_NE(output.find("\x1b[8;25;80t"), std::string::npos);
  EXPECT_EQ(output.find("\x1b[8;", output.find("\x1b[8;25;80t") + 1), std::string::npos);
  EXPECT_NE(output.find("Keywise needs a terminal of 80 by 25: make this window 20"),
            std::string::npos);
  EXPECT_NE(output.find("columns wider and 5 rows taller, or press Ctrl+C to leave."),
            std::string::npos);
  EXPECT_NE(output.find("Race"), std::string::npos);
}

TEST(TerminalHost, ATerminalOfNoSizeIsTakenAs80By25) {
  PtyRig::Options no_size;
  no_size.rows = no_size.cols = 0;
  PtyRig rig(no_size, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    host.show(screen_with("Shown"));
    host.pass(100, keys);
    report.line("shown");
  });
  EXPECT_EQ(rig.report(), "shown");
  EXPECT_EQ(rig.status(), 0);
  EXPECT_TRUE(rig.wait_for_output("Shown"));
  EXPECT_EQ(rig.output().find("needs a terminal"), std::string::npos);
}

TEST(TerminalHost, PollsEndingWithinAFrameOfAnUpdateAreOwedAndWhatFollowsGoesWithIt) {
  PtyRig rig({}, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    host.show(screen_with("Start"));
    host.pass_polls(10, 5, keys);
    // A key's update with the chaser's step due three polls on: both go out in one write, so
    // the screen between them is never drawn.
    host.show(screen_with("Key"));
    const std::int64_t before = host.now_ms();
    const std::int64_t made = host.pass_polls(3, 5, keys);
    report.line(std::to_string(made) + " polls, " + std::to_string(host.now_ms() - before) + " ms");
    host.show(screen_with("Wall"));
    report.line("drawn?");
    std::this_thread::sleep_for(milliseconds(300));  // while the test looks
    host.pass_polls(10, 5, keys);
    // Four polls are longer than a frame: the update is drawn before them.
    host.show(screen_with("Slow"));
    host.pass_polls(4, 5, keys);
    host.show(screen_with("Done"));
    host.pass_polls(10, 5, keys);
    report.line("done");
  });
  ASSERT_TRUE(rig.wait_for_output("Start"));
  EXPECT_EQ(rig.report(), "3 polls, 15 ms");
  EXPECT_EQ(rig.report(), "drawn?");
  EXPECT_EQ(rig.output().find("Wall"), std::string::npos);
  ASSERT_EQ(rig.report(), "done");
  ASSERT_TRUE(rig.wait_for_output("Done"));
  const std::string output = rig.output();
  EXPECT_EQ(output.find("Key"), std::string::npos);
  EXPECT_NE(output.find("Wall"), std::string::npos);
  EXPECT_NE(output.find("Slow"), std::string::npos);
}

std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TerminalHost, TheWavFileHoldsTheSoundOfEveryProgramOfTheChain) {
  const std::string wav =
      (std::filesystem::temp_directory_path() / ("kw_chain_" + std::to_string(getpid()) + ".wav"))
          .string();
  std::ofstream(wav) << "the sound of an earlier run";
  PtyRig::Options options;
  options.env = {{"KEYWISE_WAV", wav}, {"KEYWISE_WAV_CHAIN", ""}};
  PtyRig rig(options, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    host.tone(440);
    host.pass(100, keys);
    host.tone(0);
    host.pass(50, keys);
    host.stop();  // as before a hand-over: the next program takes the variables along
    report.line(std::getenv("KEYWISE_WAV_CHAIN"));
    std::string error;
    const std::unique_ptr<TerminalHost> next = TerminalHost::start(error);
    next->tone(880);
    next->pass(60, keys);
    next->stop();
    report.line("done");
  });
  EXPECT_EQ(rig.report(), "more");
  ASSERT_EQ(rig.report(), "done");
  std::string sound;
  ASSERT_TRUE(write_samples(append_to(sound), {{0, 440}, {100, 0}}, sample_at(150)));
  ASSERT_TRUE(write_samples(append_to(sound), {{0, 880}}, sample_at(60)));
  EXPECT_EQ(file_contents(wav), wav_header(std::uint32_t(sound.size())) + sound);

  // A file at its limit gets nothing more.
  const std::string full = file_contents(wav);
  options.env = {{"KEYWISE_WAV", wav}, {"KEYWISE_WAV_CHAIN", "full"}};
  PtyRig after_full(options, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    host.tone(440);
    host.pass(50, keys);
    host.stop();
    report.line(std::getenv("KEYWISE_WAV_CHAIN"));
  });
  EXPECT_EQ(after_full.report(), "full");
  EXPECT_EQ(after_full.status(), 0);
  EXPECT_EQ(file_contents(wav), full);
  std::filesystem::remove(wav);
}

// A WAV file that cannot be written is said once, with the program's name, and the rest of the
// chain records nothing.
TEST(TerminalHost, AWavFileThatCannotBeWrittenIsSaidOnceForTheChain) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kw_wav_fifo_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "sound.wav").string();
  const std::string said = (dir / "stderr.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PtyRig::Options options;
  options.env = {{"KEYWISE_WAV", fifo}, {"KEYWISE_WAV_CHAIN", ""}};
  PtyRig rig(options, [&](TerminalHost& host, const Reporter& report) {
    if (!std::freopen(said.c_str(), "w", stderr)) return;
    Keyboard keys;
    host.tone(440);
    host.pass(50, keys);
    host.stop();
    report.line(std::getenv("KEYWISE_WAV_CHAIN"));
    std::string error;
    const std::unique_ptr<TerminalHost> next = TerminalHost::start(error);
    next->tone(880);
    next->pass(50, keys);
    next->stop();
    std::fflush(stderr);  // the child ends without flushing
    report.line(std::getenv("KEYWISE_WAV_CHAIN"));
  });
  EXPECT_EQ(rig.report(), "failed");
  EXPECT_EQ(rig.report(), "failed");
  EXPECT_EQ(rig.status(), 0);
  EXPECT_EQ(file_contents(said), std::string(program_invocation_short_name) +
                                     ": KEYWISE_WAV: cannot write the sound file " + fifo +
                                     ": is not a regular file\n");
  std::filesystem::remove_all(dir);
}

/// Whether the process has `file` mapped, as a loaded library is.
bool mapped(const std::string& file) {
  return file_contents("/proc/self/maps").find(file) != std::string::npos;
}

TEST(TerminalHost, SoundIsLookedForOnlyWhenATuneFirstPlaysAndOnceForAChain) {
  // The stand-in libraries and `aplay` note each time an output is asked for; the libraries are
  // a copy of this test's own, which no other test has loaded.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kw_sound_chain_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "bin");
  const std::string library = (dir / "sound.so").string();
  std::filesystem::copy_file(KW_FAKE_SOUND_LIBRARY, library);
  const std::string asked = (dir / "asked").string();
  std::ofstream(dir / "bin" / "aplay")
      << "#!/bin/sh\necho aplay >> '" << asked << "'\ncat > /dev/null\n";
  std::filesystem::permissions(dir / "bin" / "aplay", std::filesystem::perms::owner_all);
  PtyRig::Options options;
  options.sound = {library, library, (dir / "bin").string(), dir.string()};
  options.env = {{"KW_FAKE_SOUND_FILE", (dir / "sent").string()},
                 {"KW_FAKE_SOUND_ASKED", asked},
                 {"KW_FAKE_SOUND_REFUSE", "pulse"},
                 {"KEYWISE_SOUND_CHAIN", ""}};
  // What a program has done about sound once it has ended: whether the libraries are loaded,
  // what it passes on and which outputs were asked for so far.
  const auto state = [&] {
    const char* chain = std::getenv("KEYWISE_SOUND_CHAIN");
    std::string outputs = file_contents(asked);
    std::replace(outputs.begin(), outputs.end(), '\n', ' ');
    return std::string(mapped(library) ? "loaded" : "not loaded") + ", " +
           (chain ? chain : "nothing passed on") + ", asked: " + outputs;
  };
  PtyRig rig(options, [&](TerminalHost& host, const Reporter& report) {
    // A program that plays nothing: it draws, lets time pass, takes a key and ends.
    Keyboard keys;
    host.show(screen_with("Quiet"));
    host.pass(50, keys);
    host.wait_for_key(keys);
    host.stop();
    report.line(state());
    // Programs that play a tune, each started by the one before.
    for (const char* refused : {"pulse", "pulse", "pulse alsa"}) {
      setenv("KW_FAKE_SOUND_REFUSE", refused, 1);
      std::string error;
      const std::unique_ptr<TerminalHost> next = TerminalHost::start(error, options.sound);
      next->tone(440);
      next->pass(20, keys);
      next->tone(0);
      next->stop();
      // `aplay` notes its start on its own time.
      for (int i = 0; i < 300 && std::string(refused) == "pulse alsa" &&
                      file_contents(asked).find("aplay") == std::string::npos;
           ++i) {
        std::this_thread::sleep_for(milliseconds(10));
      }
      report.line(state());
    }
    // A chain that found nothing: the next program looks for nothing and rings the bell.
    setenv("KEYWISE_SOUND_CHAIN", "none", 1);
    std::string error;
    const std::unique_ptr<TerminalHost> last = TerminalHost::start(error, options.sound);
    last->tone(440);
    last->stop();
    report.line("rang");
  });
  ASSERT_TRUE(rig.wait_for_output("Quiet"));
  rig.type("x");
  EXPECT_EQ(rig.report(), "not loaded, nothing passed on, asked: ");
  // The first looks in the order of choice; the next ones go on from what it found.
  EXPECT_EQ(rig.report(), "loaded, alsa, asked: pulse alsa ");
  EXPECT_EQ(rig.report(), "loaded, alsa, asked: pulse alsa alsa ");
  // ALSA is gone by the third: it goes on to `aplay`, never back to the sound server.
  EXPECT_EQ(rig.report(), "loaded, aplay, asked: pulse alsa alsa alsa aplay ");
  ASSERT_EQ(rig.report(), "rang");
  EXPECT_EQ(rig.status(), 0);
  ASSERT_TRUE(rig.wait_for_output("\a"));
  const std::string output = rig.output();
  EXPECT_EQ(std::count(output.begin(), output.end(), '\a'), 1);  // only the last program's
  EXPECT_EQ(file_contents(asked), "pulse\nalsa\nalsa\nalsa\naplay\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kw::platform
