// The soak test of both programs: `practice` and `setup` run headless on a copy of the shipped
// course, run after run, with random keys (ordinary, control and extended keys, idle spells of
// minutes) on all five machine types and the three display flags, until each program has had
// the number of keys asked for. Every screen shown must stay within its 25 rows of 80 (or 40)
// cells, every run must end as a program ends (a hand-over, the end, or the script running out
// within its machine-time bound), no run may take more than a minute of real time, no course
// file may change but "LOGO1.DAT" (by `setup`, which keeps it a settings file), and nothing may
// be left beside the course files.
//   usage: keywise_soak COURSE-DIR KEYS-PER-PROGRAM [SEED]
// Prints the figures of the soak; exit status 0 when every check held.

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "formats/settings_file.h"
#include "practice/program/practice.h"
#include "runtime/program.h"
#include "setup/setup_flow.h"
#include "tests/soak/soak_keys.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"
#include "tests/testkit/rig.h"

namespace kw::soak {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kIdleAfterLastKeyMs = 5 * 60 * 1000;  // machine time after the last key
constexpr int kWatchdogSeconds = 60;                         // real time a run may take
constexpr std::int64_t kSetupKeyGapMs = 6000;  // setup's pause discards keys that come sooner

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "soak: FAILED: %s\n", what.c_str());
  std::exit(1);
}

// Ends the process when a run takes longer than its real-time bound: a loop that no longer
// advances machine time would otherwise never end.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_one();
    thread_.join();
  }
  /// A run starts: it has `kWatchdogSeconds` from now.
  void start(std::string what) {
    std::lock_guard lock(mutex_);
    what_ = std::move(what);
    ++generation_;
    changed_.notify_one();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      const long generation = generation_;
      if (!changed_.wait_for(lock, std::chrono::seconds(kWatchdogSeconds),
                             [&] { return stopping_ || generation_ != generation; })) {
        std::fprintf(stderr, "soak: FAILED: %s took more than %d s of real time\n", what_.c_str(),
                     kWatchdogSeconds);
        std::_Exit(1);
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string what_;
  long generation_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

// Checks every screen a run shows, and notes which of `marks` (texts that say how far a run
// got) a screen showed.
class ScreenCheck {
 public:
  explicit ScreenCheck(const std::vector<std::string>& marks) : marks_(marks), seen(marks.size()) {}
  void show(const platform::ScreenImage& image) {
    if ((image.cols != 40 && image.cols != 80) ||
        image.cells.size() != static_cast<std::size_t>(platform::ScreenImage::kRows * image.cols)) {
      fail("a screen of " + std::to_string(image.cells.size()) + " cells in " +
           std::to_string(image.cols) + " columns");
    }
    ++screens;
    std::string chars;
    for (const platform::Cell& cell : image.cells) chars += static_cast<char>(cell.ch);
    for (std::size_t i = 0; i < marks_.size(); ++i) {
      seen[i] = seen[i] || chars.find(marks_[i]) != std::string::npos;
    }
  }
  long screens = 0;

 private:
  const std::vector<std::string>& marks_;

 public:
  std::vector<bool> seen;  ///< per mark: a screen showed it
};

using Files = std::map<std::string, std::string>;

Files read_files(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

// What the soak of one program adds up.
struct Figures {
  long runs = 0;
  long keys = 0;  // keys delivered to the program
  long dropped = 0;
  long screens = 0;
  long hand_overs = 0;
  long ends = 0;
  long script_ends = 0;
  long time_limits = 0;
  std::int64_t machine_ms = 0;
  std::map<std::string, long> runs_by_machine;
  std::vector<std::string> marks;   // texts that say how far a run got
  std::vector<long> runs_reaching;  // per mark: runs that showed it

  void print(const char* program, double seconds) const {
    std::printf(
        "%s: %ld runs, %ld keys (%ld lost to a full buffer), %ld screens, %.1f h of machine "
        "time in %.1f s\n",
        program, runs, keys, dropped, screens, static_cast<double>(machine_ms) / 3.6e6, seconds);
    std::printf("  ended by: hand-over %ld, end %ld, script out %ld, machine-time bound %ld\n",
                hand_overs, ends, script_ends, time_limits);
    std::printf("  runs by machine type and display:");
    for (const auto& [machine, count] : runs_by_machine) {
      std::printf(" %s=%ld", machine.c_str(), count);
    }
    std::printf("\n  runs that showed:");
    for (std::size_t i = 0; i < marks.size(); ++i) {
      std::printf(" \"%s\" %ld", marks[i].c_str(), runs_reaching[i]);
    }
    std::printf("\n");
  }
};

struct Machine {
  i16 type = 1;          // 1..5
  i16 display_flag = 0;  // 0..2
  std::string label() const { return std::to_string(type) + "/" + std::to_string(display_flag); }
};

// One run of a program on `rig`, whose screens `check` saw; returns how it ended.
template <typename Body>
runtime::RunOutcome run_once(testkit::Rig& rig, const ScreenCheck& check, const char* name,
                             Figures& figures, Body body) {
  const testkit::HeadlessHost& host = rig.host;
  bool script_ended = false;
  runtime::RunOutcome outcome = runtime::run_program(name, [&] {
    try {
      body(rig.rt);
    } catch (const platform::ScriptEnded& ended) {
      script_ended = true;
      ++(ended.time_limit ? figures.time_limits : figures.script_ends);
    }
  });
  ++figures.runs;
  figures.keys += static_cast<long>(host.keys_delivered());
  figures.dropped += host.dropped_keys();
  figures.screens += check.screens;
  figures.machine_ms += host.now_ms();
  figures.runs_reaching.resize(figures.marks.size());
  for (std::size_t i = 0; i < figures.marks.size(); ++i) figures.runs_reaching[i] += check.seen[i];
  if (!outcome.error_report.empty()) fail(std::string(name) + ": " + outcome.error_report);
  if (!outcome.next_program.empty()) {
    ++figures.hand_overs;
  } else if (!script_ended) {
    ++figures.ends;
  }
  return outcome;
}

// Runs in turn wild, steady and (for practice) racing.
Style style_of(long run, bool races) {
  const int turn = static_cast<int>(run % (races ? 3 : 2));
  return turn == 0 ? Style::kWild : turn == 1 ? Style::kSteady : Style::kRacer;
}

void queue(testkit::HeadlessHost& host, const std::vector<TimedKey>& keys) {
  for (const TimedKey& k : keys) host.key_at(k.at_ms, k.key);
  host.set_time_limit((keys.empty() ? 0 : keys.back().at_ms) + kIdleAfterLastKeyMs);
}

void check_course(const fs::path& dir, const Files& original, bool settings_may_change) {
  const Files now = read_files(dir);
  for (const auto& [name, bytes] : now) {
    if (!original.contains(name)) fail("a file was left beside the course: " + name);
    if (bytes == original.at(name)) continue;
    if (!(settings_may_change && name == formats::kSettingsFileName))
      fail("the course file " + name + " changed");
    std::string error;
    const std::string line1 = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (!formats::parse_settings_line(line1, error)) fail("LOGO1.DAT no longer reads: " + error);
  }
  if (now.size() != original.size()) fail("a course file went missing");
}

// The hub's block for machine `m`, with a pace, sound and test report of its own.
runtime::SharedBlock hub_block(const Machine& m, std::mt19937& rng) {
  runtime::SharedBlock b =
      testkit::hub_block({.menu_choice = rng() % 2 ? runtime::kLessons : runtime::kTutorial,
                          .machine_type = m.type,
                          .display_flag = m.display_flag});
  b.speed_setting = std::array<i16, 4>{0, 2, 4, 7}[rng() % 4];
  b.sound_flag = static_cast<i16>(rng() % 2);
  b.colour_file_name = m.type == 4 ? "CTABLE2.DAT" : m.type == 5 ? "CTABLE3.DAT" : "CTABLE1.DAT";
  b.report_flag = static_cast<i16>(rng() % 2);
  return b;
}

void soak_practice(const fs::path& dir, long keys_wanted, std::mt19937& rng, Watchdog& watchdog) {
  const Files original = read_files(dir);
  Figures figures;
  figures.marks = {"M A I N   M E N U", "Test Report:", "Type the first letter to start!",
                   "YOUR RESULTS", " TOPIC : "};
  const auto started = std::chrono::steady_clock::now();
  runtime::SharedBlock handed_back;
  for (long run = 0; figures.keys < keys_wanted; ++run) {
    const Machine m{static_cast<i16>(1 + run % 5), static_cast<i16>(run / 5 % 3)};
    watchdog.start("practice run " + std::to_string(run) + " on machine " + m.label());
    runtime::SharedBlock block = hub_block(m, rng);
    // After a hand-back the hub starts practice again with what practice handed it.
    if (handed_back.machine_type == m.type && handed_back.display_flag == m.display_flag) {
      block.speed_setting = handed_back.speed_setting;
      block.sound_flag = handed_back.sound_flag;
    }
    const Style style = style_of(run, true);
    if (style == Style::kRacer) block.menu_choice = runtime::kLessons;
    platform::MachineSettings settings;
    settings.mono_adapter = m.display_flag == 1;
    testkit::Rig rig(dir, settings);
    ScreenCheck check(figures.marks);
    rig.host.set_on_show([&](const platform::ScreenImage& image) { check.show(image); });
    queue(rig.host, random_keys(rng, style, std::uniform_int_distribution<int>(100, 3000)(rng), 0));
    ++figures.runs_by_machine[m.label()];
    const runtime::RunOutcome outcome =
        run_once(rig, check, "practice", figures,
                 [&](runtime::Runtime& rt) { practice::run_practice(rt, block); });
    if (!outcome.next_program.empty() && outcome.next_program != "KWHUB") {
      fail("practice handed over to " + outcome.next_program);
    }
    handed_back = outcome.block;
    check_course(dir, original, false);
  }
  figures.print("practice",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

void soak_setup(const fs::path& dir, long keys_wanted, std::mt19937& rng, Watchdog& watchdog) {
  // The maker codes of the shipped machine list by machine type, and one that it lacks.
  constexpr std::uint8_t kCodes[] = {255, 0, 1, 2, 3, 77};
  const Files original = read_files(dir);
  Figures figures;
  figures.marks = {"Choose Your Machine >", "Please press 1, 2, 3 or 4.", "SYSTEM PROBLEM"};
  const auto started = std::chrono::steady_clock::now();
  for (long run = 0; figures.keys < keys_wanted; ++run) {
    const Machine m{static_cast<i16>(1 + run % 6), static_cast<i16>(run / 6 % 2)};
    watchdog.start("setup run " + std::to_string(run) + " on machine " + m.label());
    platform::MachineSettings settings;
    settings.oem = kCodes[m.type - 1];
    settings.mono_adapter = m.display_flag == 1;
    settings.model = std::array<std::uint8_t, 3>{0xFC, 0xFD, 0xFF}[rng() % 3];
    if (rng() % 10 == 0) settings.dos_major = 1;  // no version query: the machine menu
    if (rng() % 10 == 0) settings.signature = "COMPAQ";
    testkit::Rig rig(dir, settings);
    ScreenCheck check(figures.marks);
    rig.host.set_on_show([&](const platform::ScreenImage& image) { check.show(image); });
    queue(rig.host, random_keys(rng, style_of(run, false),
                                std::uniform_int_distribution<int>(5, 60)(rng), kSetupKeyGapMs));
    ++figures.runs_by_machine[(m.type == 6 ? std::string("menu") : std::to_string(m.type)) +
                              (m.display_flag ? "/mono" : "/colour")];
    const runtime::RunOutcome outcome =
        run_once(rig, check, "setup", figures, [](runtime::Runtime& rt) { setup::run_setup(rt); });
    if (outcome.status != 0) fail("setup ended with status " + std::to_string(outcome.status));
    if (!outcome.next_program.empty() && outcome.next_program != "KWHUB.EXE") {
      fail("setup handed over to " + outcome.next_program);
    }
    check_course(dir, original, true);
  }
  figures.print("setup",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace
}  // namespace kw::soak

int main(int argc, char** argv) {
  using namespace kw::soak;
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: keywise_soak COURSE-DIR KEYS-PER-PROGRAM [SEED]\n");
    return 2;
  }
  const fs::path course = argv[1];
  const long keys = std::atol(argv[2]);
  const unsigned seed = argc == 4 ? static_cast<unsigned>(std::atol(argv[3])) : 1;
  if (!fs::exists(course / "SRTKW.DAT")) fail("no course in " + course.string());
  std::string pattern = (fs::temp_directory_path() / "keywise-soak-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) fail("no scratch directory");
  const fs::path scratch = pattern;
  std::printf("soak: %ld keys per program, seed %u, course copied from %s\n", keys, seed,
              course.string().c_str());
  std::mt19937 rng(seed);
  {
    Watchdog watchdog;
    fs::create_directory(scratch / "practice");
    kw::testkit::copy_course_files(course, scratch / "practice");
    soak_practice(scratch / "practice", keys, rng, watchdog);
    fs::create_directory(scratch / "setup");
    kw::testkit::copy_course_files(course, scratch / "setup");
    soak_setup(scratch / "setup", keys, rng, watchdog);
  }
  fs::remove_all(scratch);
  std::printf("soak: every check held\n");
  return 0;
}
