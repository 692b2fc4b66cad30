#pragma once
// The hub's page of the settings in force, named as a learner knows them, with the path of the
// settings file; there the speed and accuracy under the total of the results screen (settings
// value 5, the report flag) can be switched on and off.

#include "platform/int16.h"
#include "runtime/file_table.h"
#include "runtime/runtime.h"
#include "runtime/shared_block.h"

namespace kw::hub {

/// Switches settings value 5 of "LOGO1.DAT" in `files`' directory: 0 becomes 1 (the results
/// screen shows "wpm=" under the total, and the speed choice the chaser's pacing figures), any
/// other value 0. The file is replaced whole, so a failure leaves it as it was. Returns the new
/// value; throws the `RuntimeError` of a file that cannot be read or written.
i16 switch_report_flag(runtime::FileTable& files);

/// Shows the settings in `block` until a key other than "W" is pressed; "W" switches the
/// report flag in the course's settings file and in `block`, which `practice` is started with.
void show_settings(runtime::Runtime& rt, runtime::SharedBlock& block);

}  // namespace kw::hub
