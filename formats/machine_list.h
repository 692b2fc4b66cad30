#pragma once
// The machine list "MACHINE.DAT": one record of seven fields per machine the course knows.
// `setup` finds the machine in it (or offers it as a menu), the hub takes the machine's two
// factors from it, the course tool checks it.

#include <optional>
#include <string>
#include <vector>

#include "formats/course_fields.h"
#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

inline constexpr char kMachineListName[] = "MACHINE.DAT";
/// The maker codes the operating system reports for IBM machines and for any other.
inline constexpr i16 kIbmCode = 0;
inline constexpr i16 kGenericCode = 255;
/// The starts of the names of the colour schemes ("CTABLE1.DAT") and the test tables
/// ("TIME1C.DAT") a record names.
inline constexpr char kColourSchemeStem[] = "CTABLE";
inline constexpr char kTestTableStem[] = "TIME";
/// The test tables an IBM machine takes by its model byte: the PCjr's and the PC AT class's.
inline constexpr char kPcjrTestTable[] = "TIME1B.DAT";
inline constexpr char kAtClassTestTable[] = "TIME1C.DAT";
/// The machine menu of `setup` is answered with one digit.
inline constexpr int kMenuMachines = 9;
/// The most the tone length factor may be: 140 times it still fits in 16 bits.
inline constexpr long kMostToneFactor = 234;

/// One record of the machine list.
struct MachineRecord {
  i16 machine_code = 0;         ///< maker code the operating system reports (0 IBM, 255 generic)
  std::string machine_name;     ///< shown in setup's menu
  i16 machine_type = 0;         ///< how the screen is reached, 1..5
  i16 delay_scale = 0;          ///< field 4: the hub hands it to `practice`
  i16 colour_table_number = 0;  ///< its last digit names "CTABLE" digit ".DAT"
  i16 test_table_number = 0;    ///< its last digit names "TIME" digit ".DAT"
  i16 tone_length_factor = 0;   ///< field 7: the hub hands it to `practice`
  bool operator==(const MachineRecord&) const = default;
};

/// One record as read, each field with its line.
struct MachineFields {
  NumberField code;
  runtime::Field name;
  NumberField type, delay_scale, colour_table, test_table, tone_length;

  MachineRecord record() const;
};

/// Reads the next record of the machine list open under `number`, all seven fields, as the
/// run-time reads fields (error 62 when the list ends inside the record, naming the field of
/// `what`, the record, and the line).
MachineFields read_machine_fields(runtime::FileTable& files, int number, const std::string& what);
/// As `read_machine_fields`, the values alone.
MachineRecord read_machine_record(runtime::FileTable& files, int number);

/// Reads the records of the list open under `number` to its end into `list`: those read before
/// an error stay there.
void read_machine_list(runtime::FileTable& files, int number, std::vector<MachineFields>& list);

/// True when record `machine` of a list (from 1) keeps the rules of its fields; else their faults
/// go to `faults`.
bool check_machine_record(const MachineFields& fields, int machine, FormatFaults& faults);
/// What breaks the rules of the list: each record's fields, a code given twice (the later record
/// is never found), a name too long for the menu, and, for a list read to its end on
/// `end_line`, no record or more than the menu can choose (nothing: the reading stopped).
FormatFaults machine_list_faults(const std::vector<MachineFields>& list,
                                 std::optional<int> end_line);

/// The line of the list that holds the record of `fields`, as they are written (the name
/// quoted).
std::string machine_record_line(const MachineFields& fields);

/// `kColourSchemeStem` or `kTestTableStem` + the last character of the number's decimal text +
/// ".DAT": the colour scheme and test table a record names.
std::string table_file_name(const std::string& stem, i16 number);

}  // namespace kw::formats
