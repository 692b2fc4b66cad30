/*
 * Checks how a key's race counts become a smoothed speed, a miss rate and a confidence, and how
 * those decide which keys are due for practice. Small races go into a KeyModel oldest first, and
 * its figures are compared with values worked out by hand. The current time is passed in as a
 * number made from the same text form as the race times, so no result depends on the clock of the
 * machine. The last test checks that conversion from text to seconds by itself.
 */
#include "journal/key_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kw::journal {
namespace {

constexpr std::int64_t kDay = 86'400;

// A race on day `day` of December 2026 in which `key` was due, missed and timed so.
KeysRecord race_on(int day, KeyCount count) {
  // The text takes 25 characters and its terminator, so 32 bytes hold it for the two-digit days
  // used here.
  char time[32];
  std::snprintf(time, sizeof time, "2026-12-%02dT12:00:00+00:00", day);
  return {.time = time, .course = "everyday", .keys = {std::move(count)}};
}

// Goes through the text of a race on that day, so that `today` and the race times lie on one
// scale. The day must exist in December, as the result is used without a check.
std::int64_t noon_of(int day) {
  return *seconds_of(race_on(day, {}).time);
}

TEST(KeyModel, EachRuleOnItsCase) {
  const double target = target_ms(30);  // 333.3 ms a key
  struct Case {
    const char* what;
    std::vector<KeysRecord> races;
    int today;
    // The target divided by the key's time, where misses lengthen the time: 200 ms with one in
    // five missed counts as 200 / (1 - 0.2) = 250 ms. Nothing while the key has neither an
    // interval nor a miss.
    std::optional<double> confidence;
    bool due;
  };
  // `ms` is the sum over the `timed` keys, not a mean: f(10, 2, 1600, 8) is 200 ms a key.
  const auto f = [](long due, long missed, std::int64_t ms, long timed) {
    return KeyCount{.key = "f", .due = due, .missed = missed, .ms = ms, .timed = timed};
  };
  // Both cases of a month away have a confidence above 1; only the key that had fallen behind its
  // own best becomes due again.
  const Case cases[] = {
      {"never missed, fast",
       {race_on(1, f(10, 0, 2000, 10)), race_on(2, f(10, 0, 2000, 10))},
       2,
       target / 200,
       false},
      {"always missed", {race_on(1, f(5, 5, 0, 0))}, 1, 0.0, true},
      {"typed slowly but right", {race_on(1, f(10, 0, 5000, 10))}, 1, target / 500, true},
      // 200 ms, then 300 ms: 200 + (1 - 0.9^10) 100 = 265.1 ms, above the best of 200.
      {"below its best, a day later",
       {race_on(1, f(10, 0, 2000, 10)), race_on(2, f(10, 0, 3000, 10))},
       3,
       target / 265.13,
       false},
      {"below its best, not typed for a month",
       {race_on(1, f(10, 0, 2000, 10)), race_on(2, f(10, 0, 3000, 10))},
       31,
       target / 265.13,
       true},
      {"at its best, not typed for a month",
       {race_on(1, f(10, 0, 2000, 10))},
       31,
       target / 200,
       false},
      // The first race's figures are its own: 200 ms a key, one in five missed: 250 ms.
      {"the first race", {race_on(1, f(10, 2, 1600, 8))}, 1, target / 250, false},
      {"the first race, slow and missed", {race_on(1, f(10, 2, 2400, 8))}, 1, target / 375, true},
      {"only the race's first key", {race_on(1, f(1, 0, 0, 0))}, 1, std::nullopt, false},
  };
  for (const Case& c : cases) {
    // A new model for each case, so that the single key at index 0 is the one the case describes.
    KeyModel model;
    for (const KeysRecord& race : c.races) model.add(race);
    ASSERT_EQ(model.keys().size(), 1u) << c.what;
    const KeyFigures& k = model.keys()[0];
    const std::optional<double> got = confidence(k, target);
    // Stops here on a mismatch, since the comparison below reads the expected value whenever one
    // was given.
    ASSERT_EQ(got.has_value(), c.confidence.has_value()) << c.what;
    if (got) {
      EXPECT_NEAR(*got, *c.confidence, 0.001) << c.what;
    }
    EXPECT_EQ(is_due(k, target, noon_of(c.today)), c.due) << c.what;
    EXPECT_EQ(due_keys(model, target, noon_of(c.today)).size(), c.due ? 1u : 0u) << c.what;
  }
}

TEST(KeyModel, SpeedAndMissRateAreSmoothedKeyByKey) {
  KeyModel model;
  model.add(race_on(1, {.key = "j", .due = 10, .missed = 0, .ms = 2000, .timed = 10}));
  model.add(race_on(2, {.key = "j", .due = 10, .missed = 5, .ms = 2000, .timed = 5}));
  const KeyFigures& j = model.keys()[0];
  // Five keys of 400 ms move 200 ms by 1 - 0.9^5; ten keys, half of them missed, move a miss
  // rate of 0 by 1 - 0.9^10 towards 0.5.
  EXPECT_NEAR(j.speed_ms, 200 + (1 - std::pow(0.9, 5)) * 200, 1e-9);
  // Misses are weighted by the ten keys due, while speed is weighted by the five timed: 0.9^10 =
  // 0.3487 gives a rate of 0.3257, and 0.9^5 = 0.5905 a speed of 281.9 ms.
  EXPECT_NEAR(j.miss_rate, (1 - std::pow(0.9, 10)) * 0.5, 1e-9);
  EXPECT_EQ(j.due, 20);
  EXPECT_EQ(j.missed, 5);
  // The slower second race leaves the best where the first one put it.
  EXPECT_EQ(j.best_ms, 200);
  EXPECT_EQ(j.last, noon_of(2));

  // A race of more keys than the table of weights holds: 100 keys, all missed.
  model.add(race_on(3, {.key = "k", .due = 10, .missed = 0, .ms = 0, .timed = 0}));
  model.add(race_on(4, {.key = "k", .due = 100, .missed = 100, .ms = 0, .timed = 0}));
  // The distance from 1 is about 0.000027, far more than the tolerance, so a weight cut off at
  // fewer keys would fail here.
  EXPECT_NEAR(model.keys()[1].miss_rate, 1 - std::pow(0.9, 100), 1e-12);
}

TEST(KeyModel, EnterAndTheSpaceBarAreNeverDueAndTheLowestConfidenceComesFirst) {
  KeyModel model;
  model.add({.time = "2026-12-01T12:00:00+00:00",
             .course = "everyday",
             .keys = {{.key = " ", .due = 10, .missed = 9, .ms = 9000, .timed = 1},
                      {.key = "\r", .due = 6, .missed = 6},
                      {.key = "a", .due = 10, .missed = 0, .ms = 4000, .timed = 10},
                      {.key = ";", .due = 10, .missed = 0, .ms = 8000, .timed = 10},
                      {.key = "s", .due = 10, .missed = 0, .ms = 1000, .timed = 10}}});
  // Space and Enter have the worst miss rates of the race and would lead the list if they counted.
  // At 333.3 ms a key, `;` has 0.42 and `a` 0.83, while `s` has 3.33 and is left out.
  const auto due = due_keys(model, target_ms(30), noon_of(1));
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].key, ";");
  EXPECT_EQ(due[1].key, "a");
}

TEST(KeyModel, RaceTimesAreSecondsOfTheWorldsClock) {
  EXPECT_EQ(seconds_of("1970-01-01T00:00:00+00:00"), 0);
  EXPECT_EQ(seconds_of("1970-01-01T01:00:00+01:00"), 0);
  // The offset is taken away from the local time: 19:00:01 at five hours behind is one second past
  // midnight.
  EXPECT_EQ(seconds_of("1969-12-31T19:00:01-05:00"), 1);
  EXPECT_EQ(seconds_of("2026-12-25T14:03:07+00:00"), 1'798'207'387);
  // 2026 has no 29 February, so these two midnights are one day apart.
  EXPECT_EQ(*seconds_of("2026-03-01T00:00:00+00:00") - *seconds_of("2026-02-28T00:00:00+00:00"),
            kDay);
  // A day the month does not have, an hour past 23, and a time with a blank for the T and no
  // offset give nothing.
  EXPECT_FALSE(seconds_of("2026-02-30T00:00:00+00:00"));
  EXPECT_FALSE(seconds_of("2026-12-25T24:00:00+00:00"));
  EXPECT_FALSE(seconds_of("2026-12-25 14:03:07"));
}

}  // namespace
}  // namespace kw::journal
