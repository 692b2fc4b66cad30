#pragma once
// Faults found in course files, reported as "FILE:LINE: message", or "FILE: message" for a
// fault of the file as a whole.

#include <string>
#include <vector>

namespace kw::tools {

/// One fault: the file, the line (or record) it stands on, from 1 (0 for the file as a whole),
/// and what is wrong. An error makes the course unusable; a warning names something the
/// programs never use.
struct Fault {
  std::string file;
  int line = 1;
  std::string message;
  bool warning = false;

  /// "FILE:LINE: message", or "FILE: message" for line 0; a warning has "warning: " before
  /// the message.
  std::string text() const;
  auto operator<=>(const Fault&) const = default;
};

/// The faults of one run, in the order found.
struct Faults {
  std::vector<Fault> list;

  /// Records an error at `line` (a line below 1 counts as line 1).
  void add(std::string file, int line, std::string message);
  /// Records an error of the file as a whole.
  void add_file(std::string file, std::string message);
  /// Records a warning at `line`.
  void warn(std::string file, int line, std::string message);
  /// True when nothing was found, not even a warning.
  bool empty() const { return list.empty(); }
  /// The number of errors.
  std::size_t errors() const;
};

}  // namespace kw::tools
