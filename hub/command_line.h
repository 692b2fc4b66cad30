#pragma once
// What `keywise` was asked to do on its command line.

#include <optional>
#include <string>

namespace kw::hub {

/// The command line of `keywise`, read with the usual option rules (getopt_long): `-h/--help`,
/// `-V/--version`, `--course NAME|DIR` (also `--course=NAME|DIR`), `--layout NAME`, and the
/// commands `courses`, `layouts`, `progress` (with `--csv` and `--since DATE`), `practise` and
/// `setup`.
struct CommandLine {
  /// kClassReport: `keywise class report DIR` in the terminal (see class_command.h).
  enum class Action {
    kStart,
    kHelp,
    kVersion,
    kCourses,
    kLayouts,
    kProgress,
    kPractise,
    kSetup,
    kClassReport
  };
  Action action = Action::kStart;
  std::optional<std::string> course;  ///< --course: a course's name or directory
  std::optional<std::string> layout;  ///< --layout: the keyboard layout's name
  bool csv = false;                   ///< progress --csv: the journal to standard output
  std::string since;                  ///< progress --since DATE: races from DATE on
  std::string error;                  ///< a bad command line: the line to print (exit 2)
};

/// Reads `argv` (which getopt_long may reorder).
CommandLine read_command_line(int argc, char** argv);

/// The usage text of `keywise --help`.
extern const char* const kKeywiseUsage;

}  // namespace kw::hub
