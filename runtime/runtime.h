#pragma once
// The run-time services both programs rest on: console print with its own output column, the
// keyboard poll, files opened by number, the clock, random numbers, the hand-over between
// programs, firmware bytes and ports. Errors are thrown as `RuntimeError`.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"
#include "runtime/errors.h"
#include "runtime/file_table.h"
#include "runtime/shared_block.h"

namespace kw::runtime {

/// Thrown to end the program: `chain` starts another program with the shared block, `end`
/// returns to the operating system. The program's entry catches it (see program.h).
struct ProgramEnd {
  int status = 0;            ///< exit status when `next_program` is empty
  std::string next_program;  ///< program to start ("KWHUB", "KWHUB.EXE", "practice"...)
  SharedBlock block;         ///< handed to `next_program`
  std::string report;        ///< lines for standard error once the terminal is restored
  /// Where `next_program` starts when not in this program's course directory.
  std::filesystem::path directory{};
  /// The name of the course there, for the journal, when it is not this program's course.
  std::string course_name{};
};

class Runtime {
 public:
  /// Files are resolved in `directory` (the current directory of the program) and, first, in
  /// the user's own directory where there is one (see `FileTable`).
  Runtime(platform::Pc& pc, std::filesystem::path directory,
          std::optional<std::filesystem::path> user_directory = std::nullopt);

  platform::Pc& pc() { return pc_; }

  // Console print. The run-time keeps its own output column (1..80): a text that does not fit
  // in the rest of the line starts on a new line, and a line end brings the column back to 1.
  /// Prints `text` and leaves the cursor behind it (a continued item).
  void print(std::string_view text);
  /// Prints `text` and ends the line (a final item).
  void print_line(std::string_view text = {});
  /// The run-time's output column, from 1.
  int print_column() const { return column_; }

  /// Keyboard poll: the next key ("" when none; code 0 plus scan code for an extended key).
  std::string inkey() { return pc_.poll_key(); }

  /// Time of day "hh:mm:ss".
  std::string clock_text() const { return pc_.host().clock_text(); }

  // Random numbers: a 32-bit linear congruential generator (multiplier 1664525, increment
  // 1013904223) whose top 24 bits give the number; a fresh run-time starts from state 0, and
  // `randomize` starts from a mix of the seed so that neighbouring seeds part at once.
  /// Re-seeds the random numbers; the same seed gives the same sequence.
  void randomize(long seed);
  /// A random number in [0, 1).
  double rnd();

  /// The files open by number.
  FileTable& files() { return files_; }

  /// Closes all files and ends the program, starting `program` with `block` (never returns), in
  /// `directory` when one is given, else in this program's course directory; `course_name`,
  /// when given, is the name the races there are recorded under.
  [[noreturn]] void chain(std::string program, const SharedBlock& block,
                          std::filesystem::path directory = {}, std::string course_name = {});
  /// Closes all files and ends the program back at the operating system (never returns).
  /// `report`, when not empty, goes to standard error after the terminal is restored, so that a
  /// message the program showed stays readable in the shell.
  [[noreturn]] void end(int status = 0, std::string report = {});

  /// Keeps `line` for standard error when the program ends, however it ends (after the terminal
  /// is restored, before a hand-over): for a fault that must not disturb what the user sees.
  /// A line already kept is not kept twice.
  void add_exit_notice(std::string line);
  /// The lines kept by `add_exit_notice`, in order.
  const std::vector<std::string>& exit_notices() const { return exit_notices_; }

 private:
  /// Hands bytes to the console driver and follows the output column.
  void emit(std::string_view bytes);

  platform::Pc& pc_;
  FileTable files_;
  int column_ = 1;
  std::uint32_t random_state_ = 0;
  std::vector<std::string> exit_notices_;
};

}  // namespace kw::runtime
