#pragma once
// The entry of a real program: the run-time on the terminal host, and the hand-over that
// replaces the process with the next program. Only program mains link this library; tests run
// the programs headless through `run_program` (runtime/program.h).

#include <functional>
#include <optional>
#include <string>

#include "runtime/handover.h"
#include "runtime/program.h"

namespace kw::runtime {

/// The command line of `practice` and `setup`, which `keywise` starts with none: "-h" or
/// "--help" prints `about` (one paragraph) and gives 0, anything else is one line on standard
/// error and 2; no argument gives nothing, and the program runs.
std::optional<int> answer_command_line(const std::string& program_name, const char* about, int argc,
                                       char** argv);

/// The rows of the terminal a program's screens need.
enum class ScreenRows {
  kAll,         ///< all 25 of the screen
  kFirstMayGo,  ///< its screens leave their first row blank (the hub's pages): 24 will do
};

/// The entry of a real program (`main`): reads KEYWISE_MACHINE and KEYWISE_SHARED, starts the
/// terminal host, runs `body` with a run-time in `place` (by default the one the program was
/// started in) on a terminal of the `rows` it needs, restores the terminal and then exits with
/// the outcome's status or replaces the process with the next program (from the directory of the
/// running executable; "KWHUB" and "KWHUB.EXE" name `keywise`), handing it `place`. A bad
/// environment variable, an error report or a failed start is one line on standard error and
/// exit status 1.
int program_main(const std::string& program_name, int argc, char** argv,
                 const std::function<void(Runtime&, const SharedBlock&)>& body,
                 const CoursePlace& place = place_at_start(), ScreenRows rows = ScreenRows::kAll);

/// The name of the sound output that a program started now would use (as `keywise --version`
/// gives it).
std::string sound_output_in_use();

}  // namespace kw::runtime
