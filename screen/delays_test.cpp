/*
 * Measures the waits on the Rig's clock, where one step counts as 1 ms and a poll that finds no
 * key adds kPoll. Expected times are therefore steps plus empty polls.
 */
#include "screen/delays.h"

#include <gtest/gtest.h>

#include "tests/testkit/screen_rig.h"

namespace kw::screen {
namespace {

constexpr std::int64_t kPoll = platform::Pc::kEmptyPollMs;

TEST(DelayUnit, FollowsThePace) {
  // Each case gives the speed set, the speed left behind and the unit. 2000 / 3 is 666.7 and
  // rounds to 667; 7 takes the fixed 100, where the division would give 286.
  const std::tuple<i16, i16, i16> cases[] = {
      {0, 4, 500}, {2, 2, 1000}, {4, 4, 500}, {7, 7, 100}, {3, 3, 667}};
  for (const auto& [speed, kept, unit] : cases) {
    Rig r(kBiosDirect);
    r.io.shared.speed_setting = speed;
    compute_delay_unit(r.io);
    EXPECT_EQ(r.io.shared.speed_setting, kept) << speed;
    EXPECT_EQ(r.io.delays.delay_unit, unit) << speed;
  }
}

TEST(Pauses, StepCountsScaleWithTheMachine) {
  runtime::SharedBlock block = block_for(kBiosDirect);
  block.delay_scale = 3;
  Rig r(block);
  short_pause(r.io, 2000);
  EXPECT_EQ(r.pc.now_ms(), 6000);
  // The clock runs on between the pauses: the default 200 steps add 600 at scale 3, and the medium
  // pause adds 1500 x 3.
  short_pause(r.io);
  EXPECT_EQ(r.pc.now_ms(), 6600);
  medium_pause(r.io);
  EXPECT_EQ(r.pc.now_ms(), 6600 + 4500);
}

TEST(TimedWait, PollsEveryHundredSteps) {
  struct Case {
    i16 unit, units, scale;
    std::int64_t ms;
  };
  // A unit of 1000 polls ten times, and 2 units at scale 2 run it four times. The unit of 150
  // polls once, since its last 50 steps end without a poll.
  const Case cases[] = {{100, 3, 1, 3 * (100 + kPoll)},
                        {1000, 1, 1, 1000 + 10 * kPoll},
                        {1000, 2, 2, 4 * (1000 + 10 * kPoll)},
                        {150, 1, 1, 150 + kPoll}};
  for (const Case& c : cases) {
    runtime::SharedBlock block = block_for(kBiosDirect);
    block.delay_scale = c.scale;
    Rig r(block);
    r.io.delays.delay_unit = c.unit;
    timed_wait(r.io, c.units);
    EXPECT_EQ(r.pc.now_ms(), c.ms) << c.unit << " x " << c.units;
  }
}

TEST(TimedWait, AKeyOrControlKeyEndsItButAnExtendedKeyDoesNot) {
  struct Case {
    std::string key;
    bool ends;
    i16 result;
  };
  // The extended key is two bytes beginning with 0, so its string needs an explicit length.
  const Case cases[] = {{"x", true, 0}, {"\x04", true, 3}, {std::string("\0H", 2), false, 0}};
  for (const Case& c : cases) {
    Rig r(kBiosDirect);
    r.io.delays.delay_unit = 1000;
    r.host.key_at(250, c.key);
    timed_wait(r.io, 2);
    // The key arrives at 250 ms and is met by one of the next polls, well before 1000 ms; an
    // undisturbed wait takes at least 2000 steps.
    EXPECT_EQ(r.pc.now_ms() < 1000, c.ends) << int(c.key[0]);
    EXPECT_EQ(r.io.keys.activity_result, c.result) << int(c.key[0]);
    EXPECT_TRUE(r.pc.keyboard().empty()) << "the poll that sees the key consumes it";
  }
}

}  // namespace
}  // namespace kw::screen
