#pragma once
// The numbered menu of the machine list "MACHINE.DAT" (its records: formats/machine_list.h), from
// which the user picks the machine when detection cannot find it.

#include <string>

#include "formats/machine_list.h"
#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// The menu holds at most this many machines.
inline constexpr int kMaxMenuMachines = 500;

/// The machine menu on the console: lists every record of "machine.dat", waits for one digit
/// key naming one of them (asking again after any other key) and sets `oem_code` to its code.
/// An empty list, or one longer than the menu holds, is error 80.
void choose_machine(runtime::Runtime& rt, SetupState& st);

}  // namespace kw::setup
