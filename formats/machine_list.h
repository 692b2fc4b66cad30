#pragma once
// The machine list "MACHINE.DAT": one record of seven fields per machine the course knows.
// `setup` finds the machine in it (or offers it as a menu), the hub takes the machine's two
// factors from it, the course tool checks it.

#include <string>

#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

inline constexpr char kMachineListName[] = "MACHINE.DAT";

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

/// Reads the next record of the machine list open under `number`, all seven fields, as the
/// run-time reads fields (error 62 when the list ends inside the record, naming the line).
MachineRecord read_machine_record(runtime::FileTable& files, int number);

}  // namespace kw::formats
