/*
 * Derives the emulated machine and the layer's state from the same shared block, so that the
 * adapter and the display flag agree.
 */
#include "tests/testkit/screen_rig.h"

#include "tests/testkit/hub_block.h"

namespace kw::screen {

namespace {

platform::MachineSettings settings_for(const runtime::SharedBlock& block) {
  platform::MachineSettings settings;
  settings.mono_adapter = block.display_flag == 1;
  return settings;
}

}  // namespace

runtime::SharedBlock block_for(i16 type, i16 display_flag) {
  return testkit::hub_block({.machine_type = type,
                             .display_flag = display_flag,
                             .background_colour = 0,
                             .report_flag = 0,
                             .tone_length_factor = 0,
                             .colour_file_name = "",
                             .test_table_name = ""});
}

// The base is built first, as io takes its rt; dir goes on to the base as the course directory.
Rig::Rig(const runtime::SharedBlock& block, const std::filesystem::path& dir)
    : testkit::Rig(dir, settings_for(block)), io(rt, block) {}

}  // namespace kw::screen
