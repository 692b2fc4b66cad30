#pragma once
// A course directory: its files found by name with letter case ignored, as the programs find
// them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/faults.h"

namespace kw::tools {

class CourseDir {
 public:
  explicit CourseDir(std::filesystem::path directory) : directory_(std::move(directory)) {}

  /// The directory itself.
  const std::filesystem::path& path() const { return directory_; }
  /// The bytes of the file `name` (letter case ignored), or nothing when there is none.
  std::optional<std::string> read(std::string_view name) const;
  /// As `read`, recording the fault "file is missing" when there is none.
  std::optional<std::string> require(std::string_view name, Faults& faults) const;

 private:
  std::filesystem::path directory_;
};

}  // namespace kw::tools
