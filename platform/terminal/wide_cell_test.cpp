/*
 * Runs wide_cell over a table of codes, each paired with the left and right column it must yield.
 */
#include "platform/terminal/wide_cell.h"

#include <gtest/gtest.h>

namespace kw::platform {
namespace {

TEST(WideCell, LinesAndBlocksReachingRightGoOnThroughTheRightColumn) {
  struct Case {
    std::uint8_t code;
    std::array<std::uint8_t, 2> expected;
  };
  const Case cases[] = {
      {'A', {'A', ' '}}, {201, {201, 205}},  // ╔ ═
      {205, {205, 205}}, {187, {187, ' '}},  // ╗ ends the line
      {186, {186, ' '}}, {218, {218, 196}},  // ┌ ─
      {196, {196, 196}}, {191, {191, ' '}},  // ┐
      {199, {199, 196}}, {198, {198, 205}},  // ╟ single, ╞ double
      {219, {219, 219}}, {177, {177, 177}},  // █ ▒
      {221, {219, ' '}}, {222, {' ', 219}},  // ▌ ▐ fill their own half
  };
  // The code is streamed as an int because a std::uint8_t would print as a character in the
  // failure message.
  for (const Case& c : cases) EXPECT_EQ(wide_cell(c.code), c.expected) << int(c.code);
}

}  // namespace
}  // namespace kw::platform
