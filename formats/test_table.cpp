/*
 * Reads a test table file, pairs of speed and count followed by the speeds setup offers, and
 * checks it at two depths. Reading throws on an offered speed outside the range the look-up can
 * take; test_table_faults gathers the remaining breaches as a list. The file form keeps each
 * number's text and line for messages and rewriting, and table() reduces it to the bare values.
 */
#include "formats/test_table.h"

#include <map>

#include "platform/translation.h"
#include "runtime/errors.h"

namespace kw::formats {
namespace {

std::string offered_name(std::size_t i) {
  // TRANSLATORS: one of the speeds of a test table that setup offers, lettered from A.
  return platform::printed(_("offered speed %c"), static_cast<char>('A' + i));
}

std::string table_speed_name(std::size_t i) {
  return platform::printed(_("table speed %zu"), i + 1);
}

std::string table_count_name(std::size_t i) {
  return platform::printed(_("table count %zu"), i + 1);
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
    // The file holds the numbers in pairs, so speed and count must be read in turn, not one whole
    // list after the other.
    t.speeds[i] = in.number(table_speed_name(i));
    t.counts[i] = in.number(table_count_name(i));
  }
  for (std::size_t i = 0; i < t.offered.size(); ++i) {
    // Stores the field first and then refers to the stored element, whose line the error below
    // needs.
    const NumberField& speed = t.offered[i] = in.number(offered_name(i));
    // The look-up takes a hundredth of speed x percentage in 16 bits.
    if (speed.value < 1 || speed.value > kMostOfferedSpeed) {
      throw runtime::RuntimeError{
          runtime::kBadData, files.name(number), speed.line,
          platform::printed(_("%s is %d, not 1 to %d"), offered_name(i).c_str(), speed.value,
                            kMostOfferedSpeed)};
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

// Appends to `offered` without clearing it first, so the caller decides what it starts with.
FormatFaults test_table_faults(const TestTableFile& t, std::vector<long>& offered) {
  FormatFaults faults;
  std::map<long, int> listed;  // speed -> line
  for (std::size_t i = 0; i < t.speeds.size(); ++i) {
    auto speed = checked_number(t.speeds[i], table_speed_name(i), 1, 32767, faults);
    auto count = checked_number(t.counts[i], table_count_name(i), 1, 32767, faults);
    // try_emplace leaves the first entry in place and reports false for a repeat, so the fault is
    // at the later line. A pair with a bad speed or count is not entered, and an offered speed
    // that relies on it is then also reported as not in the table.
    if (speed && count && !listed.try_emplace(*speed, t.speeds[i].line).second) {
      faults.push_back(
          {t.speeds[i].line, platform::printed(_("speed %ld is in the table twice"), *speed)});
    }
  }
  for (std::size_t i = 0; i < t.offered.size(); ++i) {
    const std::string what = offered_name(i);
    auto speed = checked_number(t.offered[i], what, 1, kMostShownSpeed, faults);
    // checked_number has nothing to return for a bad number, so it is neither handed to the caller
    // nor looked up.
    if (!speed) continue;
    // Handed over before the look-up, so a speed missing from the table is still in the caller's
    // list, next to its fault.
    offered.push_back(*speed);
    if (!listed.contains(*speed)) {
      faults.push_back({t.offered[i].line,
                        platform::printed(_("%s %ld is not in the table"), what.c_str(), *speed)});
    }
  }
  if (t.unread_line != 0) {
    faults.push_back({t.unread_line, _("data after the speed list is never read")});
  }
  return faults;
}

}  // namespace kw::formats
