#pragma once
// Where the course the hub starts lives, and the copy of a read-only course that lets the
// user's settings be written.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kw::hub {

/// True when this user may create files in `dir`.
bool directory_writable(const std::filesystem::path& dir);

/// Where to look for the course.
struct CourseSearch {
  std::optional<std::filesystem::path> asked;  ///< --course DIR
  std::filesystem::path current;               ///< the current directory
  std::filesystem::path executable_dir;        ///< the directory of `keywise`
  std::filesystem::path user_data_dir;         ///< $XDG_DATA_HOME or ~/.local/share
  /// Whether the programs may write in a directory (tests replace it: root writes anywhere).
  std::function<bool(const std::filesystem::path&)> writable = [](const auto& dir) {
    return directory_writable(dir);
  };
};

/// The course directory: DIR when asked for; else the current directory when it holds
/// "LOGO1.DAT"; else the course shipped with the build (`../courses/everyday` beside the
/// executable) or the installed one (`../share/keywise/course`). A shipped course that is not
/// writable is copied once to `user_data_dir/keywise/course`, which is used from then on. Empty,
/// with one line in `error`, when none is found or the copy fails.
std::optional<std::filesystem::path> find_course(const CourseSearch& search, std::string& error);

/// $XDG_DATA_HOME, else $HOME/.local/share, else the current directory.
std::filesystem::path user_data_directory();

}  // namespace kw::hub
