#pragma once
// Finding the machine `setup` runs on: the maker code the operating system reports, looked up in
// the machine list (or chosen from the menu), refined by the firmware's maker signature and model
// byte; and the display kind from the equipment byte.

#include <string>

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// Sets `oem_code`, `screen.machine_type`, `colour_file_name`, `test_table_name` and
/// `screen.mono_display` (statements 100 to 515).
void detect_machine(runtime::Runtime& rt, SetupState& st);

/// True when the equipment byte shows a monochrome adapter.
bool equipment_shows_mono(platform::Pc& pc);

}  // namespace kw::setup
