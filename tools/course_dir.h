#pragma once
// A course directory: its files found by name with letter case ignored, as the programs find
// them; or the files of a course built in memory, found the same way.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/faults.h"

namespace kw::tools {

class CourseDir {
 public:
  explicit CourseDir(std::filesystem::path directory) : directory_(std::move(directory)) {}
  /// The files of a course not written out: file name to bytes.
  explicit CourseDir(std::map<std::string, std::string> files) : files_(std::move(files)) {}

  /// The bytes of the file `name` (letter case ignored), or nothing when there is none.
  std::optional<std::string> read(std::string_view name) const;
  /// As `read`, recording the fault "file is missing" when there is none.
  std::optional<std::string> require(std::string_view name, Faults& faults) const;

 private:
  std::filesystem::path directory_;
  std::optional<std::map<std::string, std::string>> files_;
};

}  // namespace kw::tools
