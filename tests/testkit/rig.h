#pragma once
// The one way the tests put a program's world together: the headless host, the emulated PC on
// it and a run-time whose course files are in a directory of the test's choosing.

#include <filesystem>
#include <optional>

#include "platform/machine_settings.h"
#include "platform/pc.h"
#include "runtime/runtime.h"
#include "tests/testkit/headless_host.h"

namespace kw::testkit {

/// The headless host, the PC that runs on it and a run-time on that PC (built in this order, as
/// each needs the one before).
struct Rig {
  /// A run-time whose course files are in the current directory.
  Rig();
  explicit Rig(const platform::MachineSettings& settings);
  /// A run-time whose course files are in `dir`, and the user's settings in `user_dir` where
  /// one is given.
  explicit Rig(const std::filesystem::path& dir, const platform::MachineSettings& settings = {},
               std::optional<std::filesystem::path> user_dir = std::nullopt);

  HeadlessHost host;
  platform::Pc pc;
  runtime::Runtime rt;
};

}  // namespace kw::testkit
