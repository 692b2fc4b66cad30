#include "formats/test_table.h"

#include <map>

#include "runtime/errors.h"

namespace kw::formats {
namespace {

std::string offered_name(std::size_t i) {
  return "offered speed " + std::string(1, static_cast<char>('A' + i));
}

}  // namespace

TestTable TestTableFile::table() const {
  TestTable t;
  for (std::size_t i = 0; i < t.speeds.size(); ++i) {
    t.speeds[i] = speeds[i].value;
    t.counts[i] = counts[i].value;
  }
  for (std::size_t i = 0; i < t.speed_list.size(); ++i) t.speed_list[i] = offered[i].value;
  return t;
}

TestTableFile read_test_table_file(runtime::FileTable& files, int number) {
  FieldCursor in(files, number);
  TestTableFile t;
  for (std::size_t i = 0; i < t.speeds.size(); ++i) {
    t.speeds[i] = in.number("table speed " + std::to_string(i + 1));
    t.counts[i] = in.number("table count " + std::to_string(i + 1));
  }
  for (std::size_t i = 0; i < t.offered.size(); ++i) {
    const NumberField& speed = t.offered[i] = in.number(offered_name(i));
    // The look-up takes a hundredth of speed x percentage in 16 bits.
    if (speed.value < 1 || speed.value > kMostOfferedSpeed) {
      throw runtime::RuntimeError{runtime::kBadData, files.name(number), speed.line,
                                  offered_name(i) + " is " + std::to_string(speed.value) +
                                      ", not 1 to " + std::to_string(kMostOfferedSpeed)};
    }
  }
  t.unread_line = in.unread_line();
  return t;
}

TestTable read_test_table(runtime::FileTable& files, int number) {
  return read_test_table_file(files, number).table();
}

std::string table_pair_line(const NumberField& speed, const NumberField& count) {
  return field_line({speed.text, count.text});
}

std::string offered_speeds_line(const std::vector<NumberField>& speeds) {
  std::vector<std::string> fields;
  for (const NumberField& speed : speeds) fields.push_back(speed.text);
  return field_line(fields);
}

FormatFaults test_table_faults(const TestTableFile& t, std::vector<long>& offered) {
  FormatFaults faults;
  std::map<long, int> listed;  // speed -> line
  for (std::size_t i = 0; i < t.speeds.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    auto speed = checked_number(t.speeds[i], "table speed " + n, 1, 32767, faults);
    auto count = checked_number(t.counts[i], "table count " + n, 1, 32767, faults);
    if (speed && count && !listed.try_emplace(*speed, t.speeds[i].line).second) {
      faults.push_back(
          {t.speeds[i].line, "speed " + std::to_string(*speed) + " is in the table twice"});
    }
  }
  for (std::size_t i = 0; i < t.offered.size(); ++i) {
    const std::string what = offered_name(i);
    auto speed = checked_number(t.offered[i], what, 1, kMostShownSpeed, faults);
    if (!speed) continue;
    offered.push_back(*speed);
    if (!listed.contains(*speed)) {
      faults.push_back(
          {t.offered[i].line, what + " " + std::to_string(*speed) + " is not in the table"});
    }
  }
  if (t.unread_line != 0) {
    faults.push_back({t.unread_line, "data after the speed list is never read"});
  }
  return faults;
}

}  // namespace kw::formats
