#pragma once
// The one error handler of `setup` (statements 26310 to 26330): a write-protected disk while
// the settings are saved gets one retry screen; every other failure ends the run with the
// system problem line.

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// Where the run goes on after a trapped failure.
enum class Resume {
  kStart,         ///< from the first step
  kSaveSettings,  ///< statement 26190: the settings file is opened for writing again
  kFinalMode,     ///< statement 26210: saving given up, on to the hand-over
};

/// Handles `error`, raised while statement `st.statement` ran. Returns where to go on, or ends
/// the program with the system problem line.
Resume handle_error(runtime::Runtime& rt, SetupState& st, const runtime::RuntimeError& error);

}  // namespace kw::setup
