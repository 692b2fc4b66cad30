/*
 * Checks which texts whole_number accepts and which it refuses.
 */
#include "formats/whole_number.h"

#include <gtest/gtest.h>

namespace kw::formats {
namespace {

TEST(WholeNumber, WholeNumbersOnly) {
  EXPECT_EQ(whole_number(" 12 "), 12);
  EXPECT_EQ(whole_number("-3"), -3);
  // "99999999" fails because its eighth digit is left unread, "--1" because a second sign is no
  // digit.
  for (const char* bad : {"", " ", "1a", "1 2", "--1", "99999999"}) {
    EXPECT_EQ(whole_number(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace kw::formats
