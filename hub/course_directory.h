#pragma once
// Where the course the hub starts lives, and where the user's own files for it go.
//
// Courses are installed one directory each under a courses directory: `../courses/NAME` beside
// the programs of a build tree, `../../share/keywise/courses/NAME` beside the programs in
// `libexec/keywise` of an installation. An installed course is never written: the user's
// settings live in the user's configuration directory and are read from there first (see
// `runtime::FileTable`), so every installed course shares them and an upgrade of the courses
// reaches every user. A course directory named with `--course DIR`, or the current directory
// when it holds a course, is used in place, settings included, for course authors.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/course_info.h"

namespace kw::hub {

/// The course a fresh start takes when the user named none and chose none before.
inline constexpr char kFirstCourse[] = "everyday";

/// An installed course.
struct InstalledCourse {
  formats::CourseInfo info;         ///< its name, title and what it trains
  std::filesystem::path directory;  ///< its files
};

/// The installed courses beside the programs in `executable_dir`, by name. A directory whose
/// "course.txt" cannot be read is left out, with its message added to `problems`.
std::vector<InstalledCourse> installed_courses(const std::filesystem::path& executable_dir,
                                               std::vector<std::string>& problems);

/// Where to look for the course.
struct CourseSearch {
  std::optional<std::string> asked;      ///< --course NAME or DIR
  std::filesystem::path current;         ///< the current directory
  std::filesystem::path executable_dir;  ///< the directory of `keywise`
  std::filesystem::path config_dir;      ///< the user's own directory (`user_config_directory`)
};

/// The course found, and where the user's files for it go.
struct CoursePlace {
  std::filesystem::path directory;  ///< the course's files, absolute
  /// The user's own directory for an installed course; empty for a course used in place.
  std::optional<std::filesystem::path> user_directory;
  std::string name;  ///< an installed course's name; empty for a course used in place
  bool operator==(const CoursePlace&) const = default;
};

/// The course to start: `asked` as the name of an installed course (a name holds no "/"),
/// else as a course directory (taken as the installed course when it is one); else the current
/// directory when it holds a course that is not installed; else the installed course chosen
/// last (see `remember_course`), else `kFirstCourse`, else the first installed one. Empty, with
/// one line in `error`, when there is none.
std::optional<CoursePlace> find_course(const CourseSearch& search, std::string& error);

/// Remembers `name` as the course of the next fresh start. False, with the cause in `error`,
/// when it cannot be written.
bool remember_course(const std::filesystem::path& config_dir, const std::string& name,
                     std::string& error);

/// Writes `bytes` as `target` whole (`runtime::write_whole_file`), making its directory first.
/// False, with the cause in `error`, when it fails.
bool write_whole(const std::filesystem::path& target, const std::string& bytes, std::string& error);

/// Moves the settings file of the course copy that earlier versions kept in the user's data
/// directory (`old_copy`, such as ~/.local/share/keywise/course) to `config_dir`, once: only
/// when `config_dir` holds none yet, and only a settings file the course can start with. Any
/// other file is left where it is, and `note` says so and why. False, with the cause in
/// `error`, when the move fails.
bool adopt_old_settings(const std::filesystem::path& old_copy,
                        const std::filesystem::path& config_dir, std::string& error,
                        std::string& note);

/// The user's directory of `keywise`: $XDG_CONFIG_HOME/keywise, else ~/.config/keywise (a
/// relative $XDG_CONFIG_HOME is ignored, as the XDG rules say).
std::filesystem::path user_config_directory();

/// Where earlier versions copied the course: $XDG_DATA_HOME/keywise/course, else
/// ~/.local/share/keywise/course (a relative $XDG_DATA_HOME is ignored).
std::filesystem::path old_course_copy();

}  // namespace kw::hub
