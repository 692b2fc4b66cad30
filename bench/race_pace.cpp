// The pace of the race on the terminal host: with an idle typist the chaser should step W / 10
// times a second at W words per minute. Races run in the real terminal (so start this in one,
// such as a tmux pane) on the shipped course; the figures are printed once the terminal is
// restored, and written to the file given with --out.
//
//   race_pace [--course DIR] [--out FILE] [SPEED...]      (speeds default to 10 40 80)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine_settings.h"
#include "platform/pc.h"
#include "platform/terminal/terminal_host.h"
#include "practice/program/practice.h"
#include "practice/race/race.h"
#include "practice/race/race_setup.h"
#include "practice/race/timing.h"
#include "runtime/runtime.h"
#include "screen/screen_ops.h"

namespace {

using Clock = std::chrono::steady_clock;
using kw::i16;

// At least this much real time of races for each speed.
constexpr double kSecondsPerSpeed = 12;

struct Pace {
  int speed = 0;         ///< words per minute
  int count = 0;         ///< budget units per chaser step, from the test table
  int races = 0;         ///< races run
  int steps = 0;         ///< chaser steps measured (from its first step to the catch)
  double wall_s = 0;     ///< real time of those steps
  double machine_s = 0;  ///< machine time of those steps
  double steps_per_s() const { return steps / wall_s; }
  double ratio() const { return steps_per_s() / (speed / 10.0); }
};

kw::runtime::SharedBlock block() {
  kw::runtime::SharedBlock b;
  b.menu_choice = kw::runtime::kLessons;
  b.speed_setting = 4;
  b.sound_flag = 1;  // quiet: the catch plays nothing on machine type 2
  b.background_colour = 1;
  b.delay_scale = 1;
  b.machine_type = 2;
  b.colour_file_name = "CTABLE1.DAT";
  b.test_table_name = "TIME1.DAT";
  b.tone_length_factor = 10;
  return b;
}

// The terminal host with a typist who presses the race's first letter whenever the program
// waits for a key, and nothing else.
class FirstKeyTypist final : public kw::platform::Host {
 public:
  explicit FirstKeyTypist(kw::platform::Host& host) : host_(host) {}
  std::int64_t now_ms() const override { return host_.now_ms(); }
  void pass(std::int64_t ms, kw::platform::Keyboard& keys) override { host_.pass(ms, keys); }
  void wait_for_key(kw::platform::Keyboard& keys) override { keys.push("t"); }
  void show(const kw::platform::ScreenImage& image) override { host_.show(image); }
  std::string clock_text() const override { return host_.clock_text(); }
  std::string local_time() const override { return host_.local_time(); }
  void bell() override { host_.bell(); }
  void tone(double freq_hz) override { host_.tone(freq_hz); }

 private:
  kw::platform::Host& host_;
};

// One race with an idle typist: the first key, then nothing until the chaser catches the
// cursor. Its first step is drawn at once after the first key, its catch step ends the race.
void idle_race(kw::practice::Practice& p, Pace& pace) {
  kw::practice::RaceState& r = p.race;
  kw::screen::clear_activity_screen(p);
  r.keep_text = 1;
  r.race_lines.fill("the chaser crawls at the speed you chose");
  const auto wall_start = Clock::now();
  const std::int64_t machine_start = p.rt.pc().now_ms();
  kw::practice::race(p);
  pace.wall_s += std::chrono::duration<double>(Clock::now() - wall_start).count();
  pace.machine_s += static_cast<double>(p.rt.pc().now_ms() - machine_start) / 1000.0;
  pace.steps += r.chaser.pos - 1;
  ++pace.races;
}

Pace measure(kw::practice::Practice& p, int speed) {
  kw::practice::RaceState& r = p.race;
  Pace pace;
  pace.speed = speed;
  for (int i = 1; i <= 12; ++i) {
    if (r.listed_speed(i) == speed) r.speed_index = static_cast<i16>(i);
  }
  r.step_count = kw::practice::step_count_for(r.table, static_cast<i16>(speed));
  pace.count = r.step_count;
  while (pace.wall_s < kSecondsPerSpeed) idle_race(p, pace);
  return pace;
}

std::string report(const std::vector<Pace>& paces) {
  std::ostringstream out;
  out << "race pace on the terminal host, idle typist, level 1\n";
  out << "speed  count  races  steps   real s  steps/s  chosen  ratio   machine/real\n";
  for (const Pace& pace : paces) {
    char line[160];
    std::snprintf(line, sizeof line, "%5d  %5d  %5d  %5d  %7.3f  %7.3f  %6.2f  %6.4f  %6.4f\n",
                  pace.speed, pace.count, pace.races, pace.steps, pace.wall_s, pace.steps_per_s(),
                  pace.speed / 10.0, pace.ratio(), pace.machine_s / pace.wall_s);
    out << line;
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string course = KEYWISE_COURSE_DIR;
  std::string out_file;
  std::vector<int> speeds;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--course" && i + 1 < argc) {
      course = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out_file = argv[++i];
    } else {
      speeds.push_back(std::atoi(arg.c_str()));
    }
  }
  if (speeds.empty()) speeds = {10, 40, 80};

  std::string error;
  std::unique_ptr<kw::platform::TerminalHost> host = kw::platform::TerminalHost::start(error);
  if (!host) {
    std::cerr << "race_pace: " << error << "\n";
    return 1;
  }
  std::vector<Pace> paces;
  try {
    FirstKeyTypist typist(*host);
    kw::platform::Pc pc(kw::platform::MachineSettings{}, typist);
    kw::runtime::Runtime rt(pc, course);
    kw::practice::Practice p(rt, block());
    kw::practice::start_up(p);
    kw::practice::start_race_visit(p);
    kw::practice::build_chaser_pictures(p);
    p.page.message_base = 0;  // the race's messages, as its page holds them
    p.text_lines[1] = "Type the first letter to start!";
    p.text_lines[2] = "The race starts with the letter";
    p.text_lines[3] = "You typed:";
    for (int speed : speeds) paces.push_back(measure(p, speed));
  } catch (const kw::runtime::RuntimeError& e) {
    host.reset();
    std::cerr << e.report("race_pace") << "\n";
    return 1;
  }
  host.reset();
  const std::string text = report(paces);
  std::cout << text;
  if (!out_file.empty()) std::ofstream(out_file) << text;
  return 0;
}
