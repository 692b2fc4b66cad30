#include "bench/race_screens.h"

#include <optional>

#include "platform/machine_settings.h"
#include "platform/pc.h"
#include "practice/lessons/lesson_sequence.h"
#include "practice/program/practice.h"
#include "runtime/runtime.h"
#include "tests/testkit/hub_block.h"
#include "tests/testkit/rig.h"

namespace kw::bench {
namespace {

// Lessons on machine type 2, quiet, with the colours and test table of the shipped course.
runtime::SharedBlock block() {
  return testkit::hub_block({.sound_flag = 1, .report_flag = 0, .tone_length_factor = 10});
}

// The set-up pages to the race's wait for its first key: Enter, level 1, the sixth speed
// offered, Enter as the line-end key, Enter at the wall; ten seconds apart, so that each page
// waits for its key when it comes (a page discards the keys typed before it is drawn).
constexpr const char* kSetUpKeys = "\r1f\r\r";
constexpr std::int64_t kKeyGapMs = 10'000;
constexpr std::int64_t kFirstKeyMs = 6 * kKeyGapMs;

// One walk of the lesson sequence with the set-up keys and, when given, the race's first key;
// `watch` sees the practice state at every pass of machine time.
template <typename Watch>
void walk(const std::string& course, std::optional<char> first_key, Watch watch) {
  testkit::Rig rig(course);
  testkit::HeadlessHost& host = rig.host;
  platform::Pc& pc = rig.pc;
  practice::Practice p(rig.rt, block());
  practice::start_up(p);
  host.type(kSetUpKeys, kKeyGapMs, kKeyGapMs);
  if (first_key) host.key_at(kFirstKeyMs, std::string(1, *first_key));
  host.set_watch([&](std::int64_t) { watch(p, pc); });
  try {
    practice::run_lesson_sequence(p);
  } catch (const platform::ScriptEnded&) {
  }
}

}  // namespace

std::vector<platform::ScreenImage> idle_race_screens(const std::string& course) {
  // The race's lines follow from the clock at its start, the same in both walks.
  char first = 0;
  walk(course, std::nullopt, [&](const practice::Practice& p, const platform::Pc&) {
    if (!p.race.race_lines[0].empty()) first = p.race.race_lines[0][0];
  });
  std::vector<platform::ScreenImage> screens;
  int pos = 0;
  walk(course, first, [&](const practice::Practice& p, const platform::Pc& pc) {
    if (p.race.chaser.pos == pos) return;
    pos = p.race.chaser.pos;
    screens.push_back(pc.screen());
  });
  return screens;
}

}  // namespace kw::bench
