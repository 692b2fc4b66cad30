#pragma once
// Faults found in course files, reported as "FILE:LINE: message".

#include <string>
#include <vector>

namespace kw::tools {

/// One fault: the file, the line (or record) it stands on, from 1, and what is wrong.
struct Fault {
  std::string file;
  int line = 1;
  std::string message;

  /// "FILE:LINE: message".
  std::string text() const;
  auto operator<=>(const Fault&) const = default;
};

/// The faults of one run, in the order found.
struct Faults {
  std::vector<Fault> list;

  /// Records a fault.
  void add(std::string file, int line, std::string message);
  /// True when nothing was found.
  bool empty() const { return list.empty(); }
};

}  // namespace kw::tools
