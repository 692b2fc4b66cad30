/*
 * Reads, checks and writes the records of the machine list. Reading takes the fields in file order
 * into a form that keeps their text and line beside the value; the checks and the writer work on
 * that form, while record() reduces it to bare values. The checks gather faults in a list instead
 * of stopping at the first, and name a machine by its place in the list, counted from 1.
 */
#include "formats/machine_list.h"

#include <set>

#include "platform/translation.h"
#include "runtime/text.h"

namespace kw::formats {
namespace {

std::string machine_name(std::size_t machine) {
  return platform::printed(_("machine %zu"), machine);
}

}  // namespace

MachineRecord MachineFields::record() const {
  // The values go in by position, so this order must match the members of MachineRecord; two
  // swapped numbers would still compile.
  return {code.value,         name.text,        type.value,       delay_scale.value,
          colour_table.value, test_table.value, tone_length.value};
}

MachineFields read_machine_fields(runtime::FileTable& files, int number, const std::string& what) {
  FieldCursor in(files, number);
  MachineFields r;
  // Each call moves the cursor on by one field, so the order of these statements is the file
  // format.
  r.code = in.number(field_name(what, C_("field of a machine", "code")));
  r.name = in.text(field_name(what, C_("field of a machine", "name")));
  r.type = in.number(field_name(what, C_("field of a machine", "screen access type")));
  r.delay_scale = in.number(field_name(what, C_("field of a machine", "delay scale (field 4)")));
  r.colour_table = in.number(field_name(what, C_("field of a machine", "colour table number")));
  r.test_table = in.number(field_name(what, C_("field of a machine", "test table number")));
  r.tone_length =
      in.number(field_name(what, C_("field of a machine", "tone length factor (field 7)")));
  return r;
}

MachineRecord read_machine_record(runtime::FileTable& files, int number) {
  return read_machine_fields(files, number, _("machine record")).record();
}

void read_machine_list(runtime::FileTable& files, int number, std::vector<MachineFields>& list) {
  while (!files.at_end(number)) {
    // The record joins the list only once all seven fields are read, so an error inside it leaves
    // just the whole records before it.
    list.push_back(read_machine_fields(files, number, machine_name(list.size() + 1)));
  }
}

bool check_machine_record(const MachineFields& r, int machine, FormatFaults& faults) {
  const std::string what = machine_name(static_cast<std::size_t>(machine));
  bool kept = true;
  auto check = [&](const NumberField& field, const char* name, long min, long max) {
    // The check stands left of && so that it runs even after an earlier field failed; the other
    // way round, only the first fault would be reported.
    kept = checked_number(field, field_name(what, name), min, max, faults) && kept;
  };
  check(r.code, C_("field of a machine", "code"), 0, 255);
  check(r.type, C_("field of a machine", "screen access type"), 1, 5);
  check(r.delay_scale, C_("field of a machine", "delay scale (field 4)"), 1, 100);
  check(r.colour_table, C_("field of a machine", "colour table number"), 0, 32767);
  check(r.test_table, C_("field of a machine", "test table number"), 0, 32767);
  // 140 * 234 = 32760 still fits in 16 bits, 140 * 235 = 32900 does not.
  check(r.tone_length, C_("field of a machine", "tone length factor (field 7)"), 1,
        kMostToneFactor);
  return kept;
}

FormatFaults machine_list_faults(const std::vector<MachineFields>& list,
                                 std::optional<int> end_line) {
  FormatFaults faults;
  std::set<long> codes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const MachineFields& r = list[i];
    const std::string what = machine_name(i + 1);
    // A record with a faulty field is left out of the later checks, and its code does not count as
    // taken.
    if (!check_machine_record(r, static_cast<int>(i + 1), faults)) continue;
    const int line = r.name.line;
    if (!codes.insert(r.code.value).second) {
      faults.push_back({line, platform::printed(_("%s is never found: an earlier machine has code "
                                                  "%d"),
                                                what.c_str(), r.code.value)});
    }
    // The menu shows "N- " and the name from column 26.
    check_fits(faults, line, platform::printed(_("%s name in the menu"), what.c_str()), 1, 25 + 5,
               static_cast<long>(r.name.text.size()));
  }
  // A list cut short by an error says nothing about how many machines the file holds, so the
  // counts are judged only with an end line.
  if (!end_line) return faults;
  if (list.empty()) faults.push_back({1, _("lists no machine")});
  if (list.size() > kMenuMachines) {
    faults.push_back({*end_line, platform::printed(_("lists %zu machines; the menu can choose only "
                                                     "the first 9"),
                                                   list.size())});
  }
  return faults;
}

std::string machine_record_line(const MachineFields& r) {
  // The numbers go out as their original text, not reprinted from their values.
  return field_line({r.code.text, quoted_field(r.name.text), r.type.text, r.delay_scale.text,
                     r.colour_table.text, r.test_table.text, r.tone_length.text});
}

std::string table_file_name(const std::string& stem, i16 number) {
  // Numbers that share a last digit share a file: 2 and 12 both give "CTABLE2.DAT".
  return stem + runtime::right(runtime::str(number), 1) + ".DAT";
}

}  // namespace kw::formats
