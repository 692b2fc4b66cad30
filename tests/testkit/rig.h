#pragma once
// An emulated PC on the headless host, ready for a test to run a program or a routine on.

#include "platform/machine_settings.h"
#include "platform/pc.h"
#include "tests/testkit/headless_host.h"

namespace kw::testkit {

/// The headless host and the PC that runs on it (the host is built first, as the PC needs it).
struct Rig {
  explicit Rig(const platform::MachineSettings& settings = {}) : pc(settings, host) {}
  HeadlessHost host;
  platform::Pc pc;
};

}  // namespace kw::testkit
