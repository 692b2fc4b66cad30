/*
 * Runs `practice` or `setup` under one shared harness and turns an outcome that breaks the rules
 * into a failure through `require`. The fuzzer's bytes are first split into keys, machine choice
 * and file text; the text is put into a new copy of the course, and the program runs there with
 * scripted keys. The harness hands back the outcome and the console bytes, which the two checked
 * runs judge differently: practice by the file its report names, setup by its status and the
 * system problem line.
 */
#include "fuzz/program_rig.h"

#include <cstdio>

#include "fuzz/fuzz_rig.h"
#include "practice/program/practice.h"
#include "runtime/program.h"
#include "runtime/text.h"
#include "setup/setup_flow.h"

namespace kw::fuzz {
namespace {

constexpr std::int64_t kMachineTimeLimitMs = 3 * 60 * 1000;
constexpr char kFileSeparator = 0x1E;

struct CheckedRun {
  runtime::RunOutcome outcome;
  std::string console;  // every byte the console received
};

// The screen check, keys and time limit are all set before the program starts, so that they hold
// from its first screen on. ScriptEnded is caught inside the body given to `run_program`, which
// therefore sees a run whose script ends as one that returned normally.
template <typename Body>
CheckedRun run_checked(const std::filesystem::path& dir, const platform::MachineSettings& settings,
                       std::string_view keys, std::int64_t gap_ms, const std::string& name,
                       Body body) {
  testkit::Rig rig(dir, settings);
  rig.host.set_on_show(require_screen_in_bounds);
  script_keys(rig.host, keys, gap_ms);
  rig.host.set_time_limit(kMachineTimeLimitMs);
  runtime::RunOutcome outcome = runtime::run_program(name, [&] {
    try {
      body(rig.rt);
    } catch (const platform::ScriptEnded&) {
    }
  });
  // Checks the final screen too, as it may have changed since it was last shown.
  require_screen_in_bounds(rig.pc.screen());
  return {outcome, rig.host.console()};
}

}  // namespace

// Input shorter than two bytes keeps the default machine, with no keys and an empty file. A second
// byte of 7 gives machine type 1 + 7 % 5 = 3 and display flag 7 / 5 % 3 = 1.
ProgramInput split_program_input(std::string_view bytes) {
  ProgramInput input;
  if (bytes.size() < 2) return input;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  input.machine_type = static_cast<i16>(1 + byte(1) % 5);
  input.display_flag = static_cast<i16>(byte(1) / 5 % 3);
  // Capped at what follows the two leading bytes, so both cuts stay in range: in 10 bytes, a first
  // byte of 200 gives 8 keys and an empty file.
  const std::size_t count = std::min<std::size_t>(byte(0), bytes.size() - 2);
  input.keys = bytes.substr(2, count);
  input.file = bytes.substr(2 + count);
  return input;
}

platform::MachineSettings ProgramInput::setup_machine() const {
  // The maker codes of the seed course's machine list, in the order of their machine types.
  constexpr std::uint8_t kCodes[] = {255, 0, 1, 2, 3};
  platform::MachineSettings settings;
  // Needs a machine type from 1 to 5, as the index is not checked; type 1 takes code 255.
  settings.oem = kCodes[machine_type - 1];
  settings.mono_adapter = display_flag == 1;
  return settings;
}

// With a count of 3, "a" alone gives "a" and two empty parts. With a count of 2, later separators
// stay inside the second part.
std::vector<std::string> split_files(std::string_view bytes, std::size_t count) {
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    const std::size_t end = bytes.find(kFileSeparator);
    parts.emplace_back(bytes.substr(0, end));
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  parts.emplace_back(bytes);
  return parts;
}

std::filesystem::path course_with(
    std::initializer_list<std::pair<const char*, std::string_view>> files) {
  const std::filesystem::path dir = fresh_dir();
  // The copy comes first, so that the given files replace the course's own.
  copy_course(dir);
  for (const auto& [name, bytes] : files) put_file(dir, name, bytes);
  return dir;
}

void run_practice_checked(const std::filesystem::path& dir, const runtime::SharedBlock& block,
                          std::string_view keys, const std::vector<std::string>& files) {
  platform::MachineSettings settings;
  settings.mono_adapter = block.display_flag == 1;
  const runtime::RunOutcome outcome =
      run_checked(dir, settings, keys, 400, "practice", [&](runtime::Runtime& rt) {
        practice::run_practice(rt, block);
      }).outcome;
  if (outcome.error_report.empty()) {
    require(outcome.status == 0, "a run ended badly without a report");
    return;
  }
  require(outcome.status == 1, "an error report with another status");
  // "practice: error 80 (bad data): FILE:LINE: message" or "...: FILE" for a missing file.
  const std::string report = runtime::lower_case(outcome.error_report);
  bool named = false;
  for (const std::string& file : files) {
    // A block may name no file at all (KEYWISE_SHARED): the report then says so.
    named = named || (file.empty() && report.ends_with("): no file name given"));
    const std::string name = runtime::lower_case(file);
    // The colon or the end of the report must follow the name, so "rand1" does not match a report
    // on "rand10". Both sides are in lower case by now.
    named = named || report.find("): " + name + ":") != std::string::npos ||
            report.ends_with("): " + name);
  }
  if (!named) std::fprintf(stderr, "%s\n", outcome.error_report.c_str());
  require(named, "the error report does not name the file under test");
}

void run_setup_checked(const std::filesystem::path& dir, const platform::MachineSettings& settings,
                       std::string_view keys, bool clean) {
  // Setup's pause discards keys that come too soon after it.
  const CheckedRun run = run_checked(dir, settings, keys, 6000, "setup",
                                     [](runtime::Runtime& rt) { setup::run_setup(rt); });
  if (run.outcome.status == 0) {
    require(run.outcome.error_report.empty(), "setup reported a failure and ended well");
    return;
  }
  require(!clean, "setup failed on a course that the check passes");
  // The system problem line on the screen, and again for standard error; no untrapped error.
  require(run.outcome.error_report.starts_with("SYSTEM PROBLEM BASICA # ") &&
              run.console.find("SYSTEM PROBLEM BASICA # ") != std::string::npos,
          "setup failed without the system problem line");
}

}  // namespace kw::fuzz
