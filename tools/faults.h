#pragma once
// Faults found in course files, reported as "FILE:LINE: message", or "FILE: message" for a
// fault of the file as a whole.

#include <string>
#include <vector>

namespace kw::tools {

/// One fault: the file, the line (or record) it stands on, from 1 (0 for the file as a whole),
/// and what is wrong.
struct Fault {
  std::string file;
  int line = 1;
  std::string message;

  /// "FILE:LINE: message", or "FILE: message" for line 0.
  std::string text() const;
  auto operator<=>(const Fault&) const = default;
};

/// The faults of one run, in the order found.
struct Faults {
  std::vector<Fault> list;

  /// Records a fault at `line` (a line below 1 counts as line 1).
  void add(std::string file, int line, std::string message);
  /// Records a fault of the file as a whole.
  void add_file(std::string file, std::string message);
  /// True when nothing was found.
  bool empty() const { return list.empty(); }
};

}  // namespace kw::tools
