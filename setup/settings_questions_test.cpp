/*
 * Checks the three functions that turn an answer into a settings value; they need no screen, file
 * or rig.
 */
#include "setup/settings_questions.h"

#include <gtest/gtest.h>

namespace kw::setup {
namespace {

struct ColourCase {
  i16 value1;
  i16 mono_display;
  char key;
  i16 expected;
};

class ColourValue : public ::testing::TestWithParam<ColourCase> {};

// The key is a char in the table and widens to the i16 key code the function takes.
TEST_P(ColourValue, FollowsTheLastKey) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(colour_value_after(c.value1, c.mono_display, c.key), c.expected);
}

// The cases pair stored values with both answers. Value 5 shows that an unexpected number survives
// "1" but is replaced by "2".
INSTANTIATE_TEST_SUITE_P(Keys, ColourValue,
                         ::testing::Values(ColourCase{0, 0, '2', 2}, ColourCase{0, 0, '1', 0},
                                           ColourCase{2, 0, '1', 0}, ColourCase{2, 0, '2', 2},
                                           ColourCase{5, 0, '1', 5}, ColourCase{5, 0, '2', 2},
                                           // monochrome: 2 always becomes 0, "2" makes 0 into 2
                                           ColourCase{2, 1, '2', 0}, ColourCase{2, 1, 'x', 0},
                                           ColourCase{0, 1, '2', 2}, ColourCase{0, 1, '\r', 0}));

// An answer can only switch between 0 and 1; a stored 4 comes back unchanged for both answers.
TEST(ColourOnlyValue, EnterGivesOneAnyOtherAnswerZeroAndOtherValuesStay) {
  EXPECT_EQ(colour_only_value_after(0, 1), 1);
  EXPECT_EQ(colour_only_value_after(1, 1), 1);
  EXPECT_EQ(colour_only_value_after(1, 0), 0);
  EXPECT_EQ(colour_only_value_after(0, 0), 0);
  EXPECT_EQ(colour_only_value_after(4, 0), 4);
  EXPECT_EQ(colour_only_value_after(4, 1), 4);
}

// The four keys the question loop accepts are covered; "1" and "2" keep their digit.
TEST(Page9Value, ExchangesThreeAndFour) {
  EXPECT_EQ(page9_value_for_key('1'), 1);
  EXPECT_EQ(page9_value_for_key('2'), 2);
  EXPECT_EQ(page9_value_for_key('3'), 4);
  EXPECT_EQ(page9_value_for_key('4'), 3);
}

}  // namespace
}  // namespace kw::setup
