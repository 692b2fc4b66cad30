#include "platform/terminal/machine_clock.h"

#include <gtest/gtest.h>

namespace kw::platform {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using TimePoint = MachineClock::Clock::time_point;

const TimePoint kStart{std::chrono::seconds(1000)};

TEST(MachineClock, SleepsUntilTheRealTimeThatMachineTimeStandsFor) {
  MachineClock clock(kStart);
  EXPECT_EQ(clock.now_ms(), 0);
  EXPECT_EQ(clock.advance(5, kStart), kStart + milliseconds(5));
  // Woken early by a key at 2 ms: the next step sleeps off the rest as well as its own time.
  EXPECT_EQ(clock.advance(1, kStart + milliseconds(2)), kStart + milliseconds(6));
  EXPECT_EQ(clock.now_ms(), 6);
  EXPECT_EQ(clock.advance(-3, kStart + milliseconds(6)), kStart + milliseconds(6));
}

TEST(MachineClock, CatchesUpASmallLagAndForgivesALargeOne) {
  MachineClock clock(kStart);
  // 80 ms behind: no sleep until machine time has caught up.
  EXPECT_EQ(clock.advance(10, kStart + milliseconds(90)), kStart + milliseconds(10));
  EXPECT_EQ(clock.advance(80, kStart + milliseconds(90)), kStart + milliseconds(90));
  // Stopped for two seconds: machine time goes on from now instead of racing ahead.
  const TimePoint resumed = kStart + milliseconds(2090);
  EXPECT_EQ(clock.advance(10, resumed), resumed);
  EXPECT_EQ(clock.now_ms(), 100);
  EXPECT_EQ(clock.advance(5, resumed), resumed + milliseconds(5));
}

TEST(MachineClock, ShortPassesAreOwedAndTheOneThatOwesTooMuchSleepsThemAllOff) {
  MachineClock clock(kStart);
  // The drawing of a page after a 5 ms poll, and a key's 10 units of work: nothing to sleep.
  EXPECT_EQ(clock.pass(5, kStart), std::nullopt);
  EXPECT_EQ(clock.pass(10, kStart + microseconds(300)), std::nullopt);
  EXPECT_EQ(clock.pass(35, kStart + microseconds(400)), std::nullopt);  // 50 ms ahead
  // One millisecond more is more than may be owed: sleep until machine time's moment.
  EXPECT_EQ(clock.pass(1, kStart + microseconds(500)), kStart + milliseconds(51));
  // Real time has caught up: owing starts afresh.
  EXPECT_EQ(clock.pass(20, kStart + milliseconds(51)), std::nullopt);
  // A long pass is a wait of its own, slept whole with what is owed before it.
  EXPECT_EQ(clock.pass(100, kStart + milliseconds(52)), kStart + milliseconds(171));
  EXPECT_EQ(clock.now_ms(), 171);
}

TEST(MachineClock, WaitingForAKeyAdvancesByTheRealTimeWaited) {
  MachineClock clock(kStart);
  clock.advance(10, kStart);
  clock.waited(kStart + milliseconds(10), kStart + milliseconds(1510) + microseconds(900));
  EXPECT_EQ(clock.now_ms(), 1510);
  // Machine time and real time stay in step across the wait.
  EXPECT_EQ(clock.advance(5, kStart + milliseconds(1511)), kStart + milliseconds(1515));
}

TEST(MachineClock, AWaitForAKeySleepsWhatIsOwedFirst) {
  MachineClock clock(kStart);
  clock.pass(30, kStart);  // owed: machine time stands 30 ms ahead
  // A key that comes within the 30 ms leaves machine time where it stood ...
  clock.waited(kStart, kStart + milliseconds(20));
  EXPECT_EQ(clock.now_ms(), 30);
  // ... and a longer wait moves it on only by the time waited beyond what was owed.
  clock.waited(kStart + milliseconds(20), kStart + milliseconds(1000));
  EXPECT_EQ(clock.now_ms(), 1000);
  EXPECT_EQ(clock.advance(5, kStart + milliseconds(1000)), kStart + milliseconds(1005));
}

TEST(MachineClock, AKeyDuringAPollIsFoundByTheNext) {
  const std::pair<MachineClock::Clock::duration, std::int64_t> cases[] = {
      {-milliseconds(3), 1},    // typed before the first poll began
      {microseconds(0), 1},     //
      {microseconds(4999), 1},  //
      {milliseconds(5), 2},     // the second poll had just begun
      {milliseconds(12), 3},    //
      {milliseconds(49) + microseconds(999), 10},
      {milliseconds(400), 10},  // after the last: the polls are all made
  };
  for (const auto& [since, polls] : cases) {
    EXPECT_EQ(MachineClock::polls_begun(since, 5, 10), polls) << since.count();
  }
}

}  // namespace
}  // namespace kw::platform
