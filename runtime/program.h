#pragma once
// Running a program of the course: its body, with the end of the run turned into an outcome
// (the entry of a real program is in runtime/entry/).

#include <filesystem>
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
  /// Where `next_program` starts when not in this program's course directory.
  std::filesystem::path next_directory{};
  /// The course's name there, when it is not this program's course.
  std::string next_course_name{};
};

/// Runs `body`, turning `ProgramEnd` and an untrapped `RuntimeError` into an outcome.
RunOutcome run_program(const std::string& program_name, const std::function<void()>& body);

}  // namespace kw::runtime
