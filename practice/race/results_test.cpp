/*
 * Checks the split of a score into its parts against worked cases, including negative scores and a
 * race without points per character.
 */
#include "practice/race/results.h"

#include <gtest/gtest.h>

namespace kw::practice {
namespace {

TEST(RaceFigures, SplitTheScoreIntoItsParts) {
  struct Case {
    i16 score, points_per_char, level, errors, outcome;
    RaceFigures expected;  // gross, level, speed, error, bonus, total
  };
  // In the first case the gross is 225 + 5 x 9 x 3 = 360 and the level's share 360 x 2 / 9 = 80,
  // leaving 280 for speed.
  for (const Case& c : {
           Case{225, 9, 2, 3, kCaught, {360, 80, 280, -135, 0, 225}},
           Case{225, 9, 2, 1, kAllTyped, {270, 60, 210, -45, 68, 293}},
           Case{-30, 2, 1, 3, kControlKey, {0, 0, 0, -30, 0, -30}},
           Case{-33, 3, 1, 3, kAllTyped, {12, 4, 8, -45, -10, -43}},  // -9.9 rounds to -10
           Case{10, 0, 1, 0, kCaught, {10, 0, 10, 0, 0, 10}},         // no points per character
       }) {
    EXPECT_EQ(race_figures(c.score, c.points_per_char, c.level, c.errors, c.outcome), c.expected)
        << c.score << " " << c.errors;
  }
}

}  // namespace
}  // namespace kw::practice
