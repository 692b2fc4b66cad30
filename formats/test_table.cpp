#include "formats/test_table.h"

#include "runtime/errors.h"

namespace kw::formats {

TestTable read_test_table(runtime::FileTable& files, int number) {
  TestTable t;
  for (std::size_t i = 0; i < t.speeds.size(); ++i) {
    t.speeds[i] = files.read_int(number);
    t.counts[i] = files.read_int(number);
  }
  for (std::size_t i = 0; i < t.speed_list.size(); ++i) {
    const int line = files.line_number(number);
    t.speed_list[i] = files.read_int(number);
    // The look-up takes a hundredth of speed x percentage in 16 bits.
    if (t.speed_list[i] < 1 || t.speed_list[i] > kMostOfferedSpeed) {
      throw runtime::RuntimeError{runtime::kBadData, files.name(number), line,
                                  "offered speed " + std::string(1, static_cast<char>('A' + i)) +
                                      " is " + std::to_string(t.speed_list[i]) + ", not 1 to " +
                                      std::to_string(kMostOfferedSpeed)};
    }
  }
  return t;
}

}  // namespace kw::formats
