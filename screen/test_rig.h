#pragma once
// For the tests of this layer: the layer's state on a run-time on the headless host.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/pc.h"
#include "runtime/runtime.h"
#include "screen/io.h"
#include "tests/testkit/headless_host.h"
#include "tests/testkit/hub_block.h"

namespace kw::screen {

/// A shared block for machine type `type` at normal pace, without colour scheme or test table.
inline runtime::SharedBlock block_for(i16 type, i16 display_flag = 0) {
  return testkit::hub_block({.machine_type = type,
                             .display_flag = display_flag,
                             .background_colour = 0,
                             .report_flag = 0,
                             .tone_length_factor = 0,
                             .colour_file_name = "",
                             .test_table_name = ""});
}

/// The layer's state for one machine type, drawing on the headless host.
struct Rig {
  explicit Rig(const runtime::SharedBlock& block, const std::filesystem::path& dir = ".")
      : pc(settings_for(block), host), rt(pc, dir), io(rt, block) {}
  explicit Rig(i16 type) : Rig(block_for(type)) {}

  static platform::MachineSettings settings_for(const runtime::SharedBlock& block) {
    platform::MachineSettings settings;
    settings.mono_adapter = block.display_flag == 1;
    return settings;
  }
  /// What reached the console since `from` (a length of `host.console()`).
  std::string console_since(std::size_t from) const { return host.console().substr(from); }

  testkit::HeadlessHost host;
  platform::Pc pc;
  runtime::Runtime rt;
  Io io;
};

}  // namespace kw::screen
