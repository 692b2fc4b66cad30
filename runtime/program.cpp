/*
 * Runs a program body and copies what its end carries into a plain outcome; a normal return keeps
 * the defaults, and an exception of another type passes through to the caller.
 */
#include "runtime/program.h"

namespace kw::runtime {

RunOutcome run_program(const std::string& program_name, const std::function<void()>& body) {
  RunOutcome outcome;
  try {
    body();
  } catch (const ProgramEnd& end) {
    outcome.status = end.status;
    outcome.next_program = end.next_program;
    outcome.block = end.block;
    outcome.error_report = end.report;
    outcome.next_directory = end.directory;
    outcome.next_course_name = end.course_name;
  } catch (const RuntimeError& error) {
    outcome.status = 1;
    outcome.error_report = error.report(program_name);
  }
  return outcome;
}

}  // namespace kw::runtime
