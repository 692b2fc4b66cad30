#pragma once
// The setup program from its first step to the hand-over: detection, the opening pages, the
// colour test, the settings questions, saving the settings, the closing pages, and then either
// the shell or the hub.

#include "runtime/runtime.h"

namespace kw::setup {

/// Runs `setup` on `rt` until it ends (`runtime::ProgramEnd`): back at the shell, handed over
/// to "KWHUB.EXE", or after the system problem line.
[[noreturn]] void run_setup(runtime::Runtime& rt);

}  // namespace kw::setup
