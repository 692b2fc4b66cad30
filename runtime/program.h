#pragma once
// Running a program of the course: on the headless host for tests, or for real from `main`,
// where a hand-over replaces the process with the next program.

#include <functional>
#include <string>

#include "runtime/runtime.h"

namespace kw::runtime {

/// How a run ended.
struct RunOutcome {
  int status = 0;            ///< exit status (1 after an error report)
  std::string next_program;  ///< the program handed over to, empty when none
  SharedBlock block;         ///< the block handed over
  std::string error_report;  ///< the report of an untrapped run-time error, or the program's own
};

/// Runs `body`, turning `ProgramEnd` and an untrapped `RuntimeError` into an outcome.
RunOutcome run_program(const std::string& program_name, const std::function<void()>& body);

/// The entry of a real program (`main`): reads KEYWISE_MACHINE and KEYWISE_SHARED, starts the
/// terminal host, runs `body` with a run-time in the current directory, restores the terminal
/// and then exits with the outcome's status or replaces the process with the next program (from
/// the directory of the running executable; "KWHUB" and "KWHUB.EXE" name `keywise`). A bad
/// environment variable, an error report or a failed start is one line on standard error and
/// exit status 1.
int program_main(const std::string& program_name, int argc, char** argv,
                 const std::function<void(Runtime&, const SharedBlock&)>& body);

}  // namespace kw::runtime
