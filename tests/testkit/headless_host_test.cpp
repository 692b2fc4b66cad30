/*
 * Checks the scripted host by moving machine time in exact steps and looking at the clock, the
 * keyboard buffer and the script around each boundary, either through a `Rig` or on the host
 * directly.
 */
#include "tests/testkit/headless_host.h"

#include <gtest/gtest.h>

#include "tests/testkit/rig.h"

namespace kw::testkit {
namespace {

TEST(HeadlessHost, ABusyWaitTakesMachineTimeAndNoRealTime) {
  Rig rig;
  rig.pc.busy_wait(1000);
  EXPECT_EQ(rig.pc.now_ms(), 1000);
  // An hour of machine time: a host that slept through it would run into the test's timeout.
  for (int i = 0; i < 3600; ++i) rig.pc.busy_wait(1000);
  EXPECT_EQ(rig.pc.now_ms(), 3601000);
}

TEST(HeadlessHost, DeliversScriptedKeysWhenMachineTimeReachesThem) {
  Rig rig;
  rig.host.key_at(100, "a");
  rig.host.key_at(100, std::string("\0H", 2));  // cursor up, at the same time: after "a"
  rig.host.key_at(30, "b");                     // queued late, arrives first
  rig.pc.busy_wait(29);
  EXPECT_TRUE(rig.pc.keyboard().empty());
  rig.pc.busy_wait(1);
  EXPECT_EQ(rig.pc.poll_key(), "b");
  // The buffer is empty now, so the wait jumps from 30 ms to 100 ms and delivers both keys queued
  // for that time.
  rig.pc.wait_for_key();
  EXPECT_EQ(rig.pc.now_ms(), 100);
  EXPECT_EQ(rig.pc.poll_key(), "a");
  EXPECT_EQ(rig.pc.poll_key(), std::string("\0H", 2));
  EXPECT_FALSE(rig.host.keys_left());
  try {
    rig.pc.wait_for_key();
    FAIL() << "the script had no key left";
  } catch (const platform::ScriptEnded& end) {
    EXPECT_FALSE(end.time_limit);
  }
}

TEST(HeadlessHost, TypesTextAsKeysApart) {
  HeadlessHost host;
  host.type("ab", 50, 1000);
  host.type("é");  // 100 ms after the last key, as its code page 437 code
  platform::Keyboard keys;
  host.pass(1100, keys);
  EXPECT_EQ(keys.pop(), "a");
  EXPECT_EQ(keys.pop(), "b");
  EXPECT_EQ(keys.pop(), "");
  // `b` was due at 1050 ms, so the third key is due at 1150 ms, which this pass reaches exactly.
  host.pass(50, keys);
  EXPECT_EQ(keys.pop(), "\x82");
}

TEST(HeadlessHost, AFullBufferDropsKeys) {
  HeadlessHost host;
  host.type(std::string(20, 'k'), 1, 0);
  platform::Keyboard keys;
  host.pass(100, keys);
  EXPECT_EQ(keys.size(), platform::Keyboard::kCapacity);
  // The keys fall due at 0 to 19 ms, so one pass offers all 20 and the buffer keeps 15.
  EXPECT_EQ(host.dropped_keys(), 5);
}

TEST(HeadlessHost, TimeLimitEndsTheRun) {
  Rig rig;
  rig.host.set_time_limit(2000);
  rig.host.key_at(5000, "x");
  rig.pc.busy_wait(1500);
  try {
    rig.pc.wait_for_key();
    FAIL() << "the wait passed the limit";
  } catch (const platform::ScriptEnded& end) {
    EXPECT_TRUE(end.time_limit);
  }
  // The key at 5000 ms lies past the limit, so the clock stops at the limit itself.
  EXPECT_EQ(rig.pc.now_ms(), 2000);
  EXPECT_THROW(rig.pc.busy_wait(1), platform::ScriptEnded);
}

TEST(HeadlessHost, ClockTextRunsOnMachineTime) {
  HeadlessHost host;
  host.set_clock_start(23 * 3600 + 59 * 60 + 58);
  EXPECT_EQ(host.clock_text(), "23:59:58");
  platform::Keyboard keys;
  // 1999 ms count as one whole second; the next millisecond completes another and wraps the day at
  // 86400.
  host.pass(1999, keys);
  EXPECT_EQ(host.clock_text(), "23:59:59");
  host.pass(1, keys);
  EXPECT_EQ(host.clock_text(), "00:00:00");
}

}  // namespace
}  // namespace kw::testkit
