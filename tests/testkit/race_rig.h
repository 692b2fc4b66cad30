#pragma once
// What the race tests share: race text files whose records all hold one line (so that every
// race shows it on all six lines), and `practice` walked through the set-up steps to the race,
// with the race's keys scripted at machine times from the moment it waits for its first key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "practice/race/race.h"
#include "runtime/shared_block.h"
#include "tests/testkit/lesson_rig.h"

namespace kw::testkit {

/// Makes every record a race draws from in the race text file of `level` (1 to 3) hold `line`.
void put_race_line(const LessonCourse& course, int level, const std::string& line);

/// The block of the lesson tests with the sound off: no tune plays and no bell rings, except
/// the bell of a catch on machine types other than 2.
runtime::SharedBlock quiet_block();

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
std::unique_ptr<LessonRig> race_rig(const LessonCourse& course, RaceChoices choices = {},
                                    const runtime::SharedBlock& block = quiet_block());

/// Queues the characters of `text` from `at_ms` after the race start on, `gap_ms` apart.
void race_keys(LessonRig& run, std::string_view text, std::int64_t at_ms, std::int64_t gap_ms = 50);

/// Runs the sequence until `stop_ms` after the race start (or until it waits for a key that
/// the script does not have, or returns).
bool run_until(LessonRig& run, std::int64_t stop_ms);

}  // namespace kw::testkit
