// The six race lines drawn from the race text files of the fixture course.

#include "practice/race/race_text.h"

#include <gtest/gtest.h>

#include <set>

#include "runtime/errors.h"
#include "tests/testkit/lesson_rig.h"

namespace kw::testkit {
namespace {

constexpr long kTenOClock = 10 * 3600;

// The lines of `run` after a pick at `clock_seconds` past midnight.
std::array<std::string, 6> pick(LessonRig& run, long clock_seconds) {
  run.rig.host.set_clock_start(clock_seconds);
  practice::pick_race_text(run.p);
  return run.p.race.race_lines;
}

TEST(RaceText, TheClockSecondsChooseSixDifferentRecords) {
  LessonCourse course;
  const std::string file = course.read("RAND2");
  LessonRig run(course);
  run.p.race.drill_level = 2;
  const auto lines = pick(run, kTenOClock + 7);
  const auto records = run.p.race.chosen_records;
  EXPECT_EQ(std::set<std::int16_t>(records.begin(), records.end()).size(), 6u);
  for (int i = 0; i < 6; ++i) {
    ASSERT_GE(records[i], 1);
    ASSERT_LE(records[i], 24);
    // The record as it stands, inner blanks kept, trailing blanks cut.
    const std::string record = file.substr(52 * (records[i] - 1), 52);
    EXPECT_EQ(lines[i], record.substr(0, record.find_last_not_of(' ') + 1));
    EXPECT_NE(lines[i].find(' '), std::string::npos);
    EXPECT_NE(lines[i].back(), ' ');
    EXPECT_EQ(run.text_at(3 * (i + 1), 21, static_cast<int>(lines[i].size())), lines[i]);
    EXPECT_EQ(run.attr_at(3 * (i + 1), 21), 31);  // drill colour on the lesson background
  }
  // The same second of another minute gives the same lines; another second other lines.
  EXPECT_EQ(pick(run, kTenOClock + 5 * 60 + 7), lines);
  EXPECT_EQ(run.p.race.chosen_records, records);
  EXPECT_NE(pick(run, kTenOClock + 8), lines);
}

TEST(RaceText, EveryDrawIsSixDifferentRecords) {
  LessonCourse course;
  LessonRig run(course);
  for (long second = 0; second < 60; ++second) {
    pick(run, kTenOClock + second);
    const auto& r = run.p.race.chosen_records;
    EXPECT_EQ(std::set<std::int16_t>(r.begin(), r.end()).size(), 6u) << "second " << second;
  }
}

TEST(RaceText, KeepTextShowsTheLinesAgainWithoutTheFile) {
  LessonCourse course;
  LessonRig run(course);
  const auto lines = pick(run, kTenOClock + 30);
  course.remove("RAND1");
  run.p.race.keep_text = 1;
  EXPECT_EQ(pick(run, kTenOClock + 31), lines);
  run.p.race.keep_text = 0;
  EXPECT_THROW(pick(run, kTenOClock + 32), runtime::RuntimeError);
}

TEST(RaceText, BrokenRaceTextFilesAreReported) {
  struct Case {
    const char* what;
    std::string contents;
    const char* message;
  };
  for (const Case& c : {Case{"short", std::string(45 * 23, 'a'),
                             "holds 23 records of 45 characters, a race needs 24"},
                        Case{"blank", std::string(45 * 24, ' '), "is blank"}}) {
    LessonCourse course;
    course.write("RAND1", c.contents);
    LessonRig run(course);
    try {
      pick(run, kTenOClock);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.number, runtime::kBadData);
      EXPECT_EQ(e.file, "RAND1");
      EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
  }
}

}  // namespace
}  // namespace kw::testkit
