#pragma once
// The machine list "MACHINE.DAT": one record of seven fields per machine the course knows, and
// the numbered menu from which the user picks the machine when detection cannot find it.

#include <string>

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// One record of the machine list. Fields 4 and 7 are read and not used.
struct MachineRecord {
  i16 machine_code = 0;         ///< maker code the operating system reports (0 IBM, 255 generic)
  std::string machine_name;     ///< shown in the menu
  i16 machine_type = 0;         ///< how the screen is reached, 1..5
  i16 field_4 = 0;              ///< read past
  i16 colour_table_number = 0;  ///< its last digit names "CTABLE" digit ".DAT"
  i16 test_table_number = 0;    ///< its last digit names "TIME" digit ".DAT"
  i16 field_7 = 0;              ///< read past
  bool operator==(const MachineRecord&) const = default;
};

/// The menu holds at most this many machines.
inline constexpr int kMaxMenuMachines = 500;

/// Reads the next record of the machine list open under `number`, all seven fields.
MachineRecord read_machine_record(runtime::FileTable& files, int number);

/// The machine menu on the console: lists every record of "machine.dat", waits for one digit
/// key naming one of them (asking again after any other key) and sets `oem_code` to its code.
/// An empty list, or one longer than the menu holds, is error 80.
void choose_machine(runtime::Runtime& rt, SetupState& st);

}  // namespace kw::setup
