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
  /// True when the directory holds an entry named `name` (letter case ignored), of any kind.
  bool has(std::string_view name) const;
  /// The bytes of the text file `name` (letter case ignored), or nothing when there is none. An
  /// entry of that name that is not a plain file, or that cannot be read, is a fault naming it,
  /// and so is a line longer than the programs read (at that line).
  std::optional<std::string> read(std::string_view name, Faults& faults) const;
  /// As `read`, recording the fault "file is missing" when there is none.
  std::optional<std::string> require(std::string_view name, Faults& faults) const;
  /// As `require`, for a random-access file: records without line ends, of any length.
  std::optional<std::string> require_records(std::string_view name, Faults& faults) const;

 private:
  /// The entry named `name`, letter case ignored; the empty path when there is none.
  std::filesystem::path find(std::string_view name) const;
  /// The bytes of the file `name`, lines unchecked.
  std::optional<std::string> read_bytes(std::string_view name, Faults& faults) const;

  std::filesystem::path directory_;
};

}  // namespace kw::tools
