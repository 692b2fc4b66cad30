#pragma once
// A test table "TIMEn.DAT": the step count of each listed speed on one kind of machine, and the
// twelve speeds offered to the typist.

#include <array>
#include <string>

#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

/// The most an offered speed may be: 100 times it still fits in 16 bits.
inline constexpr i16 kMostOfferedSpeed = 327;

struct TestTable {
  std::array<i16, 16> speeds{};      ///< table_speed(1..16), words per minute
  std::array<i16, 16> counts{};      ///< table_count(1..16), budget units per chaser step
  std::array<i16, 12> speed_list{};  ///< the speeds chosen with the letters A to L
  bool operator==(const TestTable&) const = default;
};

/// Reads the test table open under `number`: 16 pairs of speed and count, then the 12 offered
/// speeds, as the run-time reads numeric fields. An offered speed outside 1 to 327 is error 80
/// at its line, a file that ends early error 62; both name the file.
TestTable read_test_table(runtime::FileTable& files, int number);

}  // namespace kw::formats
