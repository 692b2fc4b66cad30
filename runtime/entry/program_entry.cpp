/*
 * Takes a program from its environment settings to its exit or its replacement by the next
 * program. `program_main` parses both variables before it touches the terminal, runs the body
 * under `run_program` while the host holds the terminal, and afterwards prints the collected
 * `notices` and acts on the `RunOutcome`. The order matters: the terminal must be given back
 * before those lines are written or another program starts.
 */
#include "runtime/entry/program_entry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/printable.h"
#include "platform/terminal/sound_device.h"
#include "platform/terminal/terminal_host.h"
#include "runtime/entry/guide_keyboard.h"

namespace kw::runtime {
namespace {

int fail(const std::string& program_name, const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", program_name.c_str(), line.c_str());
  return 1;
}

// An unset variable and an empty one read alike, so the parsers get an empty string for either.
std::string environment_text(const char* variable) {
  const char* text = std::getenv(variable);
  return text ? text : "";
}

}  // namespace

std::optional<int> answer_command_line(const std::string& program_name, const char* about, int argc,
                                       char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string word = argv[1];
  // Help is answered when it is the sole argument; `-h x` gets the error line and status 2.
  if (argc == 2 && (word == "-h" || word == "--help")) {
    std::fputs(about, stdout);
    return 0;
  }
  std::fprintf(stderr, "%s: takes no arguments (it is started by keywise; see keywise --help)\n",
               program_name.c_str());
  return 2;
}

int program_main(const std::string& program_name, int argc, char** argv,
                 const std::function<void(Runtime&, const SharedBlock&)>& body,
                 const CoursePlace& place, ScreenRows rows) {
  (void)argc;  // the programs take no command line
  (void)argv;
  std::string error;
  auto settings = platform::parse_machine_settings(environment_text("KEYWISE_MACHINE"), error);
  if (!settings) return fail(program_name, "KEYWISE_MACHINE: " + error);
  auto block = parse_shared_block(environment_text("KEYWISE_SHARED"), error);
  if (!block) return fail(program_name, "KEYWISE_SHARED: " + error);

  RunOutcome outcome;
  std::vector<std::string> notices;
  const auto say = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      std::fprintf(stderr, "%s: %s\n", program_name.c_str(), platform::printable(line).c_str());
  };
  {
    std::unique_ptr<platform::TerminalHost> host = platform::TerminalHost::start(error);
    if (!host) return fail(program_name, error);
    // A guide that cannot be had is no reason to stop: the course goes on without it.
    std::string guide_fault;
    if (auto guide = guide_named(place.guide, guide_fault)) host->show_guide(std::move(*guide));
    if (!guide_fault.empty()) notices.push_back(guide_fault);
    if (rows == ScreenRows::kFirstMayGo) host->first_row_may_go();
    try {
      platform::Pc pc(*settings, *host);
      Runtime runtime(pc, place.directory, place.user_directory);
      // Ctrl+C ends the process from inside the host: what there is to say goes out first.
      host->on_ending_inside([&] {
        say(notices);
        say(runtime.exit_notices());
      });
      // A body that returns without ending the run-time itself is ended here with status 0.
      outcome = run_program(program_name, [&] {
        body(runtime, *block);
        runtime.end(0);
      });
      // These are fetched while `runtime` still exists and go behind a guide fault noted earlier,
      // the same order as in the Ctrl+C callback.
      const std::vector<std::string> said = runtime.exit_notices();
      notices.insert(notices.end(), said.begin(), said.end());
    } catch (const std::exception& e) {
      // An exception from building `pc` or `runtime`, or one that `run_program` lets through,
      // becomes an error report with status 1, so control still reaches the stop of the host
      // below.
      outcome = {1, {}, {}, program_name + ": " + e.what()};
    }
    // The callback refers to `runtime`, which ended with the try block, so it must not stay
    // installed.
    host->on_ending_inside({});
    host->stop();  // the terminal is restored before anything is reported or started
  }
  say(notices);
  if (!outcome.error_report.empty()) {
    std::fprintf(stderr, "%s\n", outcome.error_report.c_str());
    return outcome.status;
  }
  if (outcome.next_program.empty()) return outcome.status;
  // The next program inherits this one's place; an empty directory or course name in the outcome
  // leaves that part unchanged.
  CoursePlace next = place;
  if (!outcome.next_directory.empty()) next.directory = outcome.next_directory;
  if (!outcome.next_course_name.empty()) next.course_name = outcome.next_course_name;
  // Success replaces the process, so coming back from this call means failure, and `error` is
  // reported.
  exec_program(executable_directory(), outcome.next_program, outcome.block, next, error);
  return fail(program_name, error);
}

std::string sound_output_in_use() {
  const platform::SoundDevice device(platform::SoundDevice::Places::of_this_machine());
  return platform::SoundDevice::name(device.kind());
}

}  // namespace kw::runtime
