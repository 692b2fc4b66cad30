#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kw::platform {
namespace {

// The maths library's answers are the reference, at the values where a shortcut goes wrong:
// halves both ways, the largest double below a half (adding 0.5 rounds it up), fractions at
// the end of a double's precision and whole numbers beyond it.
TEST(Rounding, AgreesWithTheMathsLibrary) {
  const double two_52 = 4503599627370496.0;
  for (const double v : {0.0,
                         -0.0,
                         0.5,
                         -0.5,
                         1.5,
                         -1.5,
                         2.5,
                         -2.5,
                         0.49999999999999994,
                         -0.49999999999999994,
                         1.4999999999999998,
                         0.1,
                         -0.1,
                         41.6,
                         -41.6,
                         two_52 - 0.5,
                         -(two_52 - 0.5),
                         two_52 + 1,
                         -(two_52 + 1),
                         1e18,
                         -1e18,
                         1e-300,
                         -1e-300,
                         32767.5,
                         -32768.5}) {
    EXPECT_EQ(rounded(v), std::lround(v)) << v;
    EXPECT_EQ(floored(v), static_cast<long>(std::floor(v))) << v;
  }
}

}  // namespace
}  // namespace kw::platform
