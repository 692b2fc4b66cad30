// The machine list "MACHINE.DAT", the colour schemes and test tables its records name, and the
// settings file "LOGO1.DAT" whose line 2 names the machine in use.

#include <map>
#include <optional>
#include <set>

#include "formats/colour_scheme.h"
#include "formats/machine_list.h"
#include "formats/settings_file.h"
#include "formats/test_table.h"
#include "platform/translation.h"
#include "runtime/errors.h"
#include "tools/check_support.h"
#include "tools/course_check.h"

namespace kw::tools {
namespace {

/// The files the machine list names, with the line of the first record naming each.
using Named = std::map<std::string, int>;

// Collects the machine codes and, in `colours` and `tables`, the files the records name. No value
// means the list could not be had, which `check_settings` treats differently from an empty set of
// codes.
std::optional<std::set<long>> check_machine_list(const CourseDir& dir, Named& colours,
                                                 Named& tables, Faults& faults) {
  const std::string file = formats::kMachineListName;
  if (!dir.require(file, faults)) return std::nullopt;
  std::vector<formats::MachineFields> list;
  // `list` is filled by reference, so the callback's result is free to carry the line where
  // reading stopped, which `machine_list_faults` takes as well.
  auto end = read_as_programs(dir, file, faults, [&](runtime::FileTable& files, int number) {
    formats::read_machine_list(files, number, list);
    return files.line_number(number);
  });
  add_faults(faults, file, formats::machine_list_faults(list, end));
  std::set<long> codes;
  formats::FormatFaults ignored;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A record that fails the check is passed over, so its numbers name no file and no code. What
    // is found goes to `ignored`, since the whole list has just been examined for the report.
    if (!formats::check_machine_record(list[i], static_cast<int>(i + 1), ignored)) continue;
    const formats::MachineRecord r = list[i].record();
    const int line = list[i].name.line;
    codes.insert(r.machine_code);
    colours.try_emplace(formats::table_file_name(formats::kColourSchemeStem, r.colour_table_number),
                        line);
    tables.try_emplace(formats::table_file_name(formats::kTestTableStem, r.test_table_number),
                       line);
    if (r.machine_code == formats::kIbmCode) {  // IBM machines take their test table by model
      // These two come on top of the table the record itself names.
      tables.try_emplace(formats::kPcjrTestTable, line);
      tables.try_emplace(formats::kAtClassTestTable, line);
    }
  }
  return codes;
}

// A missing file is reported in the machine list, at the record naming it; faults of the contents
// are reported in the scheme file itself.
void check_colour_scheme(const CourseDir& dir, const std::string& name, int line, Faults& faults) {
  if (!dir.has(name)) {
    faults.add(formats::kMachineListName, line,
               platform::printed(_("names the colour scheme %s, which is missing"), name.c_str()));
    return;
  }
  if (!dir.read(name, faults)) return;
  if (auto scheme = read_as_programs(dir, name, faults, formats::read_colour_scheme)) {
    add_faults(faults, name, formats::colour_scheme_faults(*scheme));
  }
}

// Returns the speeds the table offers, for the later check of the speed page. The result is empty
// when the file is missing or cannot be read.
std::vector<long> check_test_table(const CourseDir& dir, const std::string& name, int line,
                                   Faults& faults) {
  if (!dir.has(name)) {
    faults.add(formats::kMachineListName, line,
               platform::printed(_("names the test table %s, which is missing"), name.c_str()));
    return {};
  }
  std::vector<long> offered;
  if (!dir.read(name, faults)) return offered;
  if (auto table = read_as_programs(dir, name, faults, formats::read_test_table_file)) {
    // `offered` is filled by this call, beside the faults it returns.
    add_faults(faults, name, formats::test_table_faults(*table, offered));
  }
  return offered;
}

/// "LOGO1.DAT" as the programs read it, with the values setup writes and a machine of the list.
void check_settings(const CourseDir& dir, const std::optional<std::set<long>>& codes,
                    Faults& faults) {
  const std::string file = formats::kSettingsFileName;
  if (!dir.require(file, faults)) return;
  // The file is read directly here, so a `RuntimeError` has to be caught below; it brings its own
  // file and line.
  runtime::FileTable files(dir.path());
  try {
    const formats::SettingsFile settings = formats::read_settings_file(files, 1);
    add_faults(faults, file, formats::settings_file_faults(settings));
    const formats::MachineLine machine = formats::machine_line_of(settings);
    // The code is looked up only for types 1 to 5; with type 0 or 6 it is not compared.
    const bool known_type = machine.machine_type >= 1 && machine.machine_type <= 5;
    if (known_type && codes && !codes->contains(machine.oem_code)) {  // a list that was read
      faults.add(file, 2,
                 platform::printed(_("machine code %d is not in %s"), machine.oem_code,
                                   formats::kMachineListName));
    }
  } catch (const runtime::RuntimeError& e) {
    faults.add(e.file, e.line, e.message);
  }
}

}  // namespace

// The list comes first because it fills both maps and supplies the codes for the settings.
// `offered_speeds` gets one entry for each table, in the order of the file names, and
// `check_speed_page` measures its marker text against them, so this must run before the section
// files are checked.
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
