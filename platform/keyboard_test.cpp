/*
 * Checks the key ring through its public calls when it is empty, full and wrapped around.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace kw::platform {
namespace {

TEST(Keyboard, EmptyRingPopsTheEmptyText) {
  Keyboard keys;
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(keys.pop(), "");
  EXPECT_EQ(keys.size(), 0);
}

TEST(Keyboard, HoldsFifteenKeysInOrderAndDropsTheSixteenth) {
  Keyboard keys;
  for (int i = 0; i < Keyboard::kCapacity; ++i)
    EXPECT_TRUE(keys.push(std::string(1, static_cast<char>('a' + i))));
  EXPECT_EQ(keys.size(), 15);
  // Fifteen keys leave one slot of 16 free; the next tail would meet the head, so the push is
  // refused.
  EXPECT_FALSE(keys.push("z"));
  EXPECT_EQ(keys.size(), 15);
  for (int i = 0; i < Keyboard::kCapacity; ++i)
    EXPECT_EQ(keys.pop(), std::string(1, static_cast<char>('a' + i)));
  EXPECT_TRUE(keys.empty());
}

TEST(Keyboard, KeepsOrderWhenTheRingWrapsAround) {
  Keyboard keys;
  // Each round moves head and tail on by two slots, so 40 rounds make 80 steps, five times around
  // the 16 slots.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(keys.push(std::to_string(round)));
    // The length is passed because a plain literal would end at the leading zero byte.
    ASSERT_TRUE(keys.push(std::string("\0;", 2)));  // an extended key: code 0, scan code 59
    EXPECT_EQ(keys.pop(), std::to_string(round));
    EXPECT_EQ(keys.pop(), std::string("\0;", 2));
  }
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace kw::platform
