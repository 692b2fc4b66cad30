/*
 * Checks key reading on a simulated machine whose keys arrive at scheduled times. Each test builds
 * its own `Rig`, schedules keys through `host`, calls one of the reading functions and then
 * inspects `io.keys` and the simulated clock. The clock matters as much as the key: it shows
 * whether a call waited or looked just once.
 */
#include "screen/keys.h"

#include <gtest/gtest.h>

#include "tests/testkit/screen_rig.h"

namespace kw::screen {
namespace {

TEST(ReadKey, ControlKeysSetTheActivityResult) {
  // The results are plain numbers, so renumbering one of the result constants fails here.
  const std::pair<char, i16> table[] = {{'\x01', 1}, {'\x02', 7}, {'\x04', 3},
                                        {'\x05', 2}, {'\x0E', 4}, {'\x12', 5}};
  for (const auto& [key, result] : table) {
    Rig r(kBiosDirect);
    r.host.key_at(10, std::string(1, key));
    read_key(r.io);
    EXPECT_EQ(r.io.keys.activity_result, result) << int(key);
    EXPECT_EQ(r.io.keys.key_code, key);
  }
}

TEST(ReadKey, OtherKeysLeaveTheActivityResult) {
  // Codes 3 and 17 are gaps in the control key table, and 19 is the first code past the range
  // check. The last text is an extended key; its explicit length 2 keeps the zero byte from ending
  // the string.
  for (const std::string& key : {std::string("\x03"), std::string("\x11"), std::string("\x13"),
                                 std::string("a"), std::string("\0;", 2)}) {
    Rig r(kBiosDirect);
    // A preset value that no control key gives, so an unwanted write would show.
    r.io.keys.activity_result = 9;
    r.host.key_at(10, key);
    read_key(r.io);
    EXPECT_EQ(r.io.keys.activity_result, 9) << int(key[0]);
    EXPECT_EQ(r.io.keys.key_text, key);
    EXPECT_EQ(r.io.keys.key_code, static_cast<unsigned char>(key[0]));
  }
}

TEST(ReadKey, WaitsForAKeyButPollLooksOnce) {
  Rig r(kBiosDirect);
  r.host.key_at(500, "k");
  poll_key(r.io);
  EXPECT_EQ(r.io.keys.key_text, "");
  EXPECT_EQ(r.io.keys.key_code, 0);
  // One empty look costs exactly this much simulated time, although the key is due only at 500 ms.
  EXPECT_EQ(r.pc.now_ms(), platform::Pc::kEmptyPollMs);
  read_key(r.io);
  EXPECT_EQ(r.io.keys.key_text, "k");
  EXPECT_GE(r.pc.now_ms(), 500);
}

TEST(ReadKey, PollingUpToACountIsThatManySingleLooks) {
  struct Case {
    std::int64_t key_ms, most, empty;
  };
  // With the key at 12 ms three looks find nothing and the fourth takes it: a limit of 3 stops
  // just short, a limit of 4 just reaches it. The limit 0 counts as 1.
  for (const Case& c : {Case{12, 10, 3}, Case{12, 3, 3}, Case{12, 4, 3}, Case{1000, 6, 6},
                        Case{1000, 1, 1}, Case{1000, 0, 1}}) {
    Rig once(kBiosDirect), looks(kBiosDirect);
    once.host.key_at(c.key_ms, "\x05");
    looks.host.key_at(c.key_ms, "\x05");
    EXPECT_EQ(poll_key_up_to(once.io, c.most), c.empty) << c.key_ms << " " << c.most;
    std::int64_t empty = 0;
    // The reference loop counts a look only when it found nothing, so the look that takes the key
    // is left out of `empty`.
    do {
      poll_key(looks.io);
    } while (looks.io.keys.key_text.empty() && ++empty < c.most);
    EXPECT_EQ(empty, c.empty);
    EXPECT_EQ(once.pc.now_ms(), looks.pc.now_ms());
    EXPECT_EQ(once.io.keys.key_text, looks.io.keys.key_text);
    EXPECT_EQ(once.io.keys.key_code, looks.io.keys.key_code);
    EXPECT_EQ(once.io.keys.activity_result, looks.io.keys.activity_result);
    EXPECT_EQ(once.io.keys.key_read_count, looks.io.keys.key_read_count);
  }
}

TEST(WaitKey, FreshWaitDiscardsPendingKeysAndAPlainWaitKeepsThem) {
  Rig r(kBiosDirect);
  r.host.type("ab", 1, 0);
  r.host.key_at(1000, "c");
  r.pc.busy_wait(10);  // "a" and "b" are pending
  // The wait raises 4 to 5, not to 1, so nothing is discarded: "a" is returned and "b" stays
  // pending. The fresh wait later drops "b" and sleeps until "c".
  r.io.keys.key_read_count = 4;
  r.io.screen.screen_row = 7;
  r.io.screen.screen_col = 9;
  wait_key(r.io);
  EXPECT_EQ(r.io.keys.key_text, "a");
  EXPECT_EQ(r.io.keys.saved_row, 7);
  EXPECT_EQ(r.io.keys.saved_col, 9);
  wait_fresh_key(r.io);
  EXPECT_EQ(r.io.keys.key_text, "c");
  EXPECT_EQ(r.io.keys.key_read_count, 1);
}

TEST(KeyMatches, TheLabelOrThirtyTwoCodesAbove) {
  Rig r(kBiosDirect);
  auto code = [&](char c) { r.io.keys.key_code = static_cast<unsigned char>(c); };
  code('q');
  EXPECT_TRUE(key_matches(r.io, 'Q'));
  code('Q');
  EXPECT_TRUE(key_matches(r.io, 'Q'));
  EXPECT_TRUE(key_matches(r.io, '1'));  // capital Q is 32 codes above the digit 1
  code('1');
  EXPECT_FALSE(key_matches(r.io, 'Q'));
  code('A');
  EXPECT_FALSE(key_matches(r.io, 'a'));
}

}  // namespace
}  // namespace kw::screen
