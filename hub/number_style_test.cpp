/*
 * Checks how numbers are written with marks given by hand, then which marks a locale name yields
 * as the spoken language changes. That language outlives a call, so the second test ends by
 * speaking "C" again.
 */
#include "hub/number_style.h"

#include <gtest/gtest.h>

#include "runtime/handover.h"
#include "runtime/language.h"

namespace kw::hub {
namespace {

TEST(NumberStyle, WritesTenthsAndWholeNumbersInTheStyle) {
  const NumberStyle english;
  const NumberStyle french{",", "\xFF"};
  EXPECT_EQ(decimal_text(357, english), "35.7");
  EXPECT_EQ(decimal_text(357, french), "35,7");
  // The whole part, 5 / 10 = 0, has no sign of its own, so decimal_text must add the minus.
  EXPECT_EQ(decimal_text(-5, french), "-0,5");
  // The literals are split because \xFF would otherwise take the digits after it into the escape.
  EXPECT_EQ(decimal_text(12'345'670, french),
            "1\xFF"
            "234\xFF"
            "567,0");
  // At the first digit three remain, yet no mark may lead the number.
  EXPECT_EQ(whole_text(999, french), "999");
  EXPECT_EQ(whole_text(1000, french),
            "1\xFF"
            "000");
  EXPECT_EQ(whole_text(-1234, english), "-1234");
}

// This machine may have no French locale: a locale the system lacks, or none, takes the marks
// of the language spoken.
TEST(NumberStyle, TheLocalesOrElseTheLanguagesMarks) {
  const auto catalogues = runtime::catalogue_directory(runtime::executable_directory());
  runtime::speak("C", catalogues);
  EXPECT_EQ(number_style_of("C"), NumberStyle{});
  EXPECT_EQ(number_style_of("C.UTF-8"), NumberStyle{});
  EXPECT_EQ(number_style_of("xx_YY.UTF-8"), NumberStyle{});
  runtime::speak("fr", catalogues);
  EXPECT_EQ(number_style_of("xx_YY.UTF-8"), (NumberStyle{",", " "}));
  EXPECT_EQ(number_style_of(""), (NumberStyle{",", " "}));
  // "C.UTF-8" names no language, so the spoken one decides even where the system has that locale.
  EXPECT_EQ(number_style_of("C.UTF-8"), (NumberStyle{",", " "}));
  runtime::speak("C", catalogues);
}

}  // namespace
}  // namespace kw::hub
