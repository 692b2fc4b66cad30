#pragma once
// A test table "TIMEn.DAT": the step count of each listed speed on one kind of machine, and the
// twelve speeds offered to the typist.

#include <array>
#include <string>
#include <vector>

#include "formats/course_fields.h"
#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

/// The most an offered speed may be: 100 times it still fits in 16 bits.
inline constexpr i16 kMostOfferedSpeed = 327;
/// The most an offered speed may be for the results screen, which prints it in two digits.
inline constexpr long kMostShownSpeed = 99;

struct TestTable {
  std::array<i16, 16> speeds{};      ///< table_speed(1..16), words per minute
  std::array<i16, 16> counts{};      ///< table_count(1..16), budget units per chaser step
  std::array<i16, 12> speed_list{};  ///< the speeds chosen with the letters A to L
  bool operator==(const TestTable&) const = default;
};

/// A test table as read, each value with its line.
struct TestTableFile {
  std::array<NumberField, 16> speeds{};
  std::array<NumberField, 16> counts{};
  std::array<NumberField, 12> offered{};
  int unread_line = 0;  ///< the line of data after the speed list, 0 when none

  TestTable table() const;
};

/// Reads the test table open under `number`: 16 pairs of speed and count, then the 12 offered
/// speeds, as the run-time reads numeric fields. An offered speed outside 1 to 327 is error 80
/// at its line, a file that ends early error 62; both name the file.
TestTableFile read_test_table_file(runtime::FileTable& files, int number);
/// As `read_test_table_file`, the values alone.
TestTable read_test_table(runtime::FileTable& files, int number);

/// The line of one pair of the table, and the line of the offered speeds.
std::string table_pair_line(const NumberField& speed, const NumberField& count);
std::string offered_speeds_line(const std::vector<NumberField>& speeds);

/// What breaks the rules of a test table: a speed or count that is not a whole number from 1, a
/// speed in the table twice, an offered speed past 99 or not in the table, data after the speed
/// list. The offered speeds that keep their rules go to `offered`.
FormatFaults test_table_faults(const TestTableFile& table, std::vector<long>& offered);

}  // namespace kw::formats
