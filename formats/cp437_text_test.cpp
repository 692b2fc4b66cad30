#include "formats/cp437_text.h"

#include <gtest/gtest.h>

namespace kw::formats {
namespace {

TEST(Cp437Text, StrictFormRefusesWhatTheCodePageLacks) {
  std::string bad;
  EXPECT_EQ(utf8_to_cp437("Le français, été", bad),
            "Le fran\x87"
            "ais, \x82t\x82");
  EXPECT_FALSE(utf8_to_cp437("a \xE2\x82\xAC sign", bad));  // the euro sign
  EXPECT_EQ(bad, "\"\xE2\x82\xAC\"");
  EXPECT_FALSE(utf8_to_cp437("cut \xC3", bad));
  EXPECT_EQ(bad, "a byte that is not UTF-8");
}

TEST(Cp437Text, ShownFormMarksEachFaultAndGoesOn) {
  const struct {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"Le français",
       "Le fran\x87"
       "ais"},
      {"a \xE2\x82\xAC b", "a ? b"},   // a character the code page lacks
      {"x\xC3(y", "x?(y"},             // a lead byte without its follower
      {"cut \xE2\x82", "cut ??"},      // a sequence cut off at the end
      {"tab\there\x7F", "tab?here?"},  // control characters
      {"\xF0\x9F\x98\x80!", "?!"},     // outside the basic plane
  };
  for (const auto& c : cases) EXPECT_EQ(shown_in_cp437(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace kw::formats
