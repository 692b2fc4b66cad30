#pragma once
// Whole-program fuzzing: `practice` or `setup` runs headless on a copy of the seed course in
// which the fuzzer has replaced one file, with keys the fuzzer chose, for a bounded stretch of
// machine time. Every screen shown must stay in bounds, and the run must end in one of the
// ways a program ends: a hand-over, the end, the script running out, or a clear error report.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine_settings.h"
#include "runtime/shared_block.h"

namespace kw::fuzz {

/// One whole-program input: byte 0 says how many key bytes follow byte 1 (one key each, as
/// `script_keys` takes them); byte 1 chooses the machine (its value modulo 5 the machine type,
/// divided by 5 modulo 3 the display flag); the rest is the file under test.
struct ProgramInput {
  std::string keys;
  std::string file;
  i16 machine_type = 1;  ///< 1..5
  i16 display_flag = 0;  ///< 0..2
  /// The emulated machine for `setup`: the maker code of machine list record
  /// `machine_type` of the seed course, and the monochrome adapter for display flag 1.
  platform::MachineSettings setup_machine() const;
};
ProgramInput split_program_input(std::string_view bytes);

/// The parts of `bytes` between the separator bytes 1Eh, for inputs that hold several files;
/// always `count` parts (the last takes the rest, missing ones are empty).
std::vector<std::string> split_files(std::string_view bytes, std::size_t count);

/// A fresh scratch directory holding the seed course with `files` (name and bytes) put in.
std::filesystem::path course_with(
    std::initializer_list<std::pair<const char*, std::string_view>> files);

/// Runs `practice` in `dir`; an error report must name one of `files`, the files under test
/// (none: no error report is allowed).
void run_practice_checked(const std::filesystem::path& dir, const runtime::SharedBlock& block,
                          std::string_view keys, const std::vector<std::string>& files);

/// Runs `setup` in `dir` on the machine `settings`; it traps every error itself, so the run
/// must end with a hand-over or the end, status 1 only after the system problem line (never
/// when `clean`: then no file may fail).
void run_setup_checked(const std::filesystem::path& dir, const platform::MachineSettings& settings,
                       std::string_view keys, bool clean = false);

}  // namespace kw::fuzz
