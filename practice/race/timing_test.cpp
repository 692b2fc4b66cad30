/*
 * Checks the race's timing arithmetic on fixed inputs: seconds between two clock texts, words per
 * minute, points per character and the step count looked up for a speed.
 */
#include "practice/race/timing.h"

#include <gtest/gtest.h>

namespace kw::practice {
namespace {

TEST(Timing, ElapsedSecondsWrapTheMinuteAndLoseTheHours) {
  struct Case {
    const char* start;
    const char* end;
    int seconds;
  };
  // Only minutes and seconds count: 10:00:00 to 11:01:05 gives 65, not 3665, and 59:50 to 00:20
  // gives 30 across the wrap.
  for (const Case& c : {Case{"10:59:50", "11:00:20", 30}, Case{"23:59:50", "00:00:20", 30},
                        Case{"10:00:00", "11:01:05", 65}, Case{"09:15:07", "09:15:07", 0},
                        Case{"09:15:07", "09:17:00", 113}}) {
    EXPECT_EQ(elapsed_seconds(read_clock(c.start), read_clock(c.end)), c.seconds)
        << c.start << " to " << c.end;
  }
}

TEST(Timing, WordsPerMinuteCountTheLevelsLineLengths) {
  EXPECT_EQ(typing_wpm(1, 60), 40);
  EXPECT_EQ(typing_wpm(3, 84), 40);
  EXPECT_EQ(typing_wpm(2, 70), 41);  // 288 / 70 x 10 = 41.1
  EXPECT_EQ(typing_wpm(1, 0), 0);
  EXPECT_EQ(typing_wpm(1, -5), 0);
}

TEST(Timing, PointsPerCharacterFromSpeedAndLevel) {
  // The five cases fit speed / 5 + level - 1, rounded to the nearest: 40 / 5 + 1 = 9.
  EXPECT_EQ(points_per_char(15, 1), 3);
  EXPECT_EQ(points_per_char(40, 2), 9);
  EXPECT_EQ(points_per_char(90, 3), 20);
  EXPECT_EQ(points_per_char(12, 1), 2);  // 2.4
  EXPECT_EQ(points_per_char(18, 1), 4);  // 3.6
}

TEST(Timing, StepCountOfTheSpeedOrOfTheNearestListedSpeed) {
  formats::TestTable t;
  for (int i = 0; i < 16; ++i) {
    t.speeds[i] = static_cast<i16>(10 + 5 * i);  // 10, 15, ... 85
    // Each count differs, so a result tells which entry was chosen: 996 is entry 4, while the
    // second 30, entry 6, holds 994.
    t.counts[i] = static_cast<i16>(1000 - i);
  }
  t.speeds[6] = 30;  // 30 twice (the first counts) and no 40
  EXPECT_EQ(step_count_for(t, 10), 1000);
  EXPECT_EQ(step_count_for(t, 30), 996);
  EXPECT_EQ(step_count_for(t, 85), 985);
  EXPECT_EQ(step_count_for(t, 120), 985);  // beyond the table: the fastest
  EXPECT_EQ(step_count_for(t, 17), 999);   // 15 is nearer than 20
  EXPECT_EQ(step_count_for(t, 40), 995);   // 35 and 45 equally near: the first
}

}  // namespace
}  // namespace kw::practice
