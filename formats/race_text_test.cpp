#include "formats/race_text.h"

#include <gtest/gtest.h>

namespace kw::formats {
namespace {

// The other limits are tested with the text model that holds the lines (practice/race).
TEST(RaceText, TheEmptyWordBetweenTwoBlanksCountsAsAWord) {
  EXPECT_EQ(race_line_problem("a  b c d e f g h i j k l m"), "");
  EXPECT_EQ(race_line_problem("a  b c d e f g h i j k l m n"), "has more than 14 words");
}

TEST(RaceText, EachLevelHasItsFile) {
  EXPECT_STREQ(race_text_file(2).name, "RAND2");
  EXPECT_EQ(race_text_file(3).record_length, 56);
  EXPECT_STREQ(race_text_file(0).name, "RAND1");
  EXPECT_STREQ(race_text_file(4).name, "RAND1");
}

}  // namespace
}  // namespace kw::formats
