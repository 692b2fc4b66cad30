// The machine list "MACHINE.DAT", the colour schemes and test tables its records name, and the
// settings file "LOGO1.DAT" whose line 2 names the machine in use.

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "formats/colour_scheme.h"
#include "formats/settings_file.h"
#include "formats/whole_number.h"
#include "runtime/errors.h"
#include "tools/check_support.h"
#include "tools/course_check.h"

namespace kw::tools {
namespace {

constexpr long kMaxToneFactor = 234;  // 140 x factor must stay a 16-bit integer
constexpr int kMenuKeys = 9;          // the machine menu is answered with one digit

/// The files the machine list names, with the line of the first record naming each.
using Named = std::map<std::string, int>;

std::string last_digit_name(const std::string& stem, long number) {
  return stem + std::to_string(number % 10) + ".DAT";
}

std::optional<std::set<long>> check_machine_list(const CourseDir& dir, Named& colours,
                                                 Named& tables, Faults& faults) {
  std::set<long> codes;
  auto bytes = dir.require("MACHINE.DAT", faults);
  if (!bytes) return std::nullopt;
  FieldCheck in("MACHINE.DAT", *bytes, faults);
  int count = 0;
  while (!in.at_end()) {
    int line = in.line();
    std::string what = "machine " + std::to_string(++count);
    auto code = in.number(what + " code", 0, 255);
    auto name = in.text(what + " name");
    auto type = in.number(what + " screen access type", 1, 5);
    auto delay = in.number(what + " delay scale (field 4)", 1, 100);
    auto colour = in.number(what + " colour table number", 0, 32767);
    auto table = in.number(what + " test table number", 0, 32767);
    auto tone = in.number(what + " tone length factor (field 7)", 1, kMaxToneFactor);
    if (!code || !name || !type || !delay || !colour || !table || !tone) {
      if (!name) return codes;
      continue;
    }
    line = name->line;
    if (!codes.insert(*code).second) {
      in.fault(line,
               what + " is never found: an earlier machine has code " + std::to_string(*code));
    }
    check_fits(faults, in.file(), line, what + " name in the menu", 1, 25 + 5, name->text.size());
    colours.try_emplace(last_digit_name("CTABLE", *colour), line);
    tables.try_emplace(last_digit_name("TIME", *table), line);
    if (*code == 0) {  // IBM machines take their test table by model byte
      tables.try_emplace("TIME1B.DAT", line);
      tables.try_emplace("TIME1C.DAT", line);
    }
  }
  if (count == 0) in.fault(1, "lists no machine");
  if (count > kMenuKeys) {
    in.fault(in.line(),
             "lists " + std::to_string(count) + " machines; the menu can choose only the first 9");
  }
  return codes;
}

void check_colour_scheme(const CourseDir& dir, const std::string& name, int line, Faults& faults) {
  if (!dir.has(name)) {
    faults.add("MACHINE.DAT", line, "names the colour scheme " + name + ", which is missing");
    return;
  }
  if (!dir.read(name, faults)) return;
  if (auto scheme = read_as_programs(dir, name, faults, formats::read_colour_scheme)) {
    add_faults(faults, name, formats::colour_scheme_faults(*scheme));
  }
}

std::vector<long> check_test_table(const CourseDir& dir, const std::string& name, int line,
                                   Faults& faults) {
  if (!dir.has(name)) {
    faults.add("MACHINE.DAT", line, "names the test table " + name + ", which is missing");
    return {};
  }
  auto bytes = dir.read(name, faults);
  if (!bytes) return {};
  FieldCheck in(name, *bytes, faults);
  std::map<long, int> speeds;  // speed -> line
  for (int i = 1; i <= 16; ++i) {
    auto speed = in.number("table speed " + std::to_string(i), 1, 32767);
    int at = in.line();
    auto count = in.number("table count " + std::to_string(i), 1, 32767);
    if (speed && count && !speeds.try_emplace(*speed, at).second) {
      in.fault(at, "speed " + std::to_string(*speed) + " is in the table twice");
    }
  }
  std::vector<long> offered;
  for (int i = 1; i <= 12; ++i) {
    std::string what = "offered speed " + std::string(1, static_cast<char>('A' + i - 1));
    auto speed = in.number(what, 1, 99);  // the results screen prints it in "##"
    if (!speed) continue;
    offered.push_back(*speed);
    if (!speeds.contains(*speed)) {
      in.fault(in.line(), what + " " + std::to_string(*speed) + " is not in the table");
    }
  }
  in.expect_end("the speed list");
  return offered;
}

/// "LOGO1.DAT" as the programs read it, with the values setup writes and a machine of the list.
void check_settings(const CourseDir& dir, const std::optional<std::set<long>>& codes,
                    Faults& faults) {
  if (!dir.require(formats::kSettingsFileName, faults)) return;
  runtime::FileTable files(dir.path());
  const std::string file = formats::kSettingsFileName;
  formats::SettingsFile settings;
  try {
    settings = formats::read_settings_file(files, 1);
  } catch (const runtime::RuntimeError& e) {
    faults.add(e.file, e.line, e.message);
    return;
  }
  struct Domain {
    int value;
    std::set<long> allowed;
  };
  for (const Domain& d : {Domain{1, {0, 2}},
                          {2, {0, 1}},
                          {3, {0, 1}},
                          {4, {4, 7}},
                          {5, {0, 1, 2}},
                          {6, {1, 2, 3, 4}},
                          {7, {0}}}) {
    const long value = settings.values[d.value - 1];
    if (!d.allowed.contains(value)) {
      faults.add(file, 1,
                 "setting " + std::to_string(d.value) + " is " + std::to_string(value) +
                     ", which setup never writes");
    }
  }
  formats::MachineLine machine;
  try {
    machine = formats::machine_line_of(settings);
  } catch (const runtime::RuntimeError& e) {
    faults.add(e.file, e.line, e.message);
    return;
  }
  if (machine.machine_type < 1 || machine.machine_type > 5) {
    faults.add(file, 2,
               "machine type " + std::to_string(machine.machine_type) + " is outside 1..5");
  } else if (codes && !codes->contains(machine.oem_code)) {  // only a list that was read
    faults.add(file, 2,
               "machine code " + std::to_string(machine.oem_code) + " is not in MACHINE.DAT");
  }
}

}  // namespace

void check_machine_files(const CourseDir& dir, CourseFacts& facts, Faults& faults) {
  Named colours, tables;
  const std::optional<std::set<long>> codes = check_machine_list(dir, colours, tables, faults);
  for (const auto& [name, line] : colours) check_colour_scheme(dir, name, line, faults);
  for (const auto& [name, line] : tables) {
    facts.offered_speeds.push_back(check_test_table(dir, name, line, faults));
  }
  check_settings(dir, codes, faults);
}

}  // namespace kw::tools
