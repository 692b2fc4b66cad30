#pragma once
// What the race tests share: race text files whose records all hold one line (so that every
// race shows it on all six lines), and `practice` walked through the set-up steps to the race,
// with the race's keys scripted at machine times from the moment it waits for its first key.

#include <memory>
#include <string>
#include <string_view>

#include "practice/race/race.h"
#include "tests/lesson_rig.h"

namespace kw::testkit {

/// The record length of the race text file of each level.
inline int race_record_length(int level) {
  return level == 1 ? 45 : level == 2 ? 52 : 56;
}

/// Makes every record of the race text file of `level` hold `line`.
inline void put_race_line(const LessonCourse& course, int level, const std::string& line) {
  std::string records;
  for (int i = 0; i < 24; ++i) {
    records += line + std::string(race_record_length(level) - line.size(), ' ');
  }
  course.write("RAND" + std::to_string(level), records);
}

/// The block of the lesson tests with the sound off: no tune plays and no bell rings, except
/// the bell of a catch on machine types other than 2.
inline runtime::SharedBlock quiet_block() {
  runtime::SharedBlock b = lesson_block();
  b.sound_flag = 1;
  return b;
}

/// The choices of the set-up steps: a level digit, a speed letter and the line-end key.
struct RaceChoices {
  char level = '1';
  char speed = 'a';  ///< 'a' is 10 words per minute: one chaser step in 1000 units
  char line_end = '\r';
};

/// The set-up keys are one second apart: Enter on the welcome page, the three choices and
/// Enter on the ready page, at 1 to 5 seconds. The race waits for its first key from then on.
inline constexpr std::int64_t kRaceStartMs = 6000;

/// `practice` on `course` with the set-up keys of `choices` queued.
inline std::unique_ptr<LessonRig> race_rig(const LessonCourse& course, RaceChoices choices = {},
                                           const runtime::SharedBlock& block = quiet_block()) {
  auto run = std::make_unique<LessonRig>(course, block);
  run->keys(std::string{'\r', choices.level, choices.speed, choices.line_end, '\r'});
  return run;
}

/// Queues the characters of `text` from `at_ms` after the race start on, `gap_ms` apart.
inline void race_keys(LessonRig& run, std::string_view text, std::int64_t at_ms,
                      std::int64_t gap_ms = 50) {
  run.rig.host.type(text, gap_ms, kRaceStartMs + at_ms);
}

/// Runs the sequence until `stop_ms` after the race start (or until it waits for a key that
/// the script does not have, or returns).
inline bool run_until(LessonRig& run, std::int64_t stop_ms) {
  run.rig.host.set_time_limit(kRaceStartMs + stop_ms);
  return run.run();
}

}  // namespace kw::testkit
