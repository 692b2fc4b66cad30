#pragma once
// The command line of `keywise class`: join, leave and report.

#include <optional>
#include <string>

#include "hub/class_settings.h"

namespace kw::hub {

/// `keywise class join DIR [--name NAME]`, `keywise class leave`, `keywise class report DIR
/// [--pass MARK] [--csv FILE] [--html FILE] [--since DATE] [--learner NAME]`.
struct ClassCommand {
  enum class Action { kJoin, kLeave, kReport };
  Action action = Action::kReport;
  std::string folder;
  std::optional<std::string> name;  ///< --name
  std::optional<PassMark> pass;     ///< --pass
  std::string csv;                  ///< --csv FILE
  std::string html;                 ///< --html FILE
  std::string since;                ///< --since DATE
  std::string learner;              ///< --learner NAME
  std::string error;                ///< a bad command line: the line to print (exit 2)
};

/// Reads the words after `keywise`, `argv[0]` being "class" (getopt_long may reorder them).
ClassCommand read_class_command(int argc, char** argv);

}  // namespace kw::hub
