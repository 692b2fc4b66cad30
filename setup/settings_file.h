#pragma once
// The settings file "LOGO1.DAT" as `setup` reads and writes it (its format is in
// formats/settings_file.h): line 1 the seven settings values, line 2 the machine data for the
// hub, then up to 100 text lines that `setup` carries over unchanged.

#include <string>

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// Line 2: machine type, the two file names written together, the maker code
/// (" 2 CTABLE1.DATTIME1C.DAT 0 ").
std::string handover_line(const SetupState& st);

/// Reads `values` and `logo_lines` (statement 26100, 26110 for the logo lines); line 2 is read
/// past: the machine data are found afresh on every run.
void read_settings(runtime::Runtime& rt, SetupState& st);
/// Writes the file anew from `values` (value 7 as 0), the machine data and `logo_lines`
/// (statements 26190 to 26197). The old file is replaced only once the new one is complete.
void write_settings(runtime::Runtime& rt, SetupState& st);

}  // namespace kw::setup
