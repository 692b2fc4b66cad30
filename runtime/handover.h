#pragma once
// Handing over to the next program: which file it is, the environment it receives, and the
// exec that replaces the running process with it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/shared_block.h"

namespace kw::runtime {

/// The file name of a program named by a hand-over: "KWHUB" and "KWHUB.EXE" (any case) name
/// `keywise`; other names are lower-cased without an ".EXE" ending ("SETUP.EXE" -> "setup").
/// Empty when the name cannot be a file of the program directory (empty, or holding a '/').
std::string program_file_name(std::string_view program);

/// The environment variable naming the user's own directory for the course's files (see
/// `FileTable`): set by `keywise` for an installed course, handed down the chain.
inline constexpr const char* kUserDirectoryVariable = "KEYWISE_USER_DIR";
/// The environment variable naming the course being typed, for the journal of races.
inline constexpr const char* kCourseNameVariable = "KEYWISE_COURSE_NAME";
/// The environment variable naming the keyboard the guide under the screen draws (see
/// `CoursePlace::guide`).
inline constexpr const char* kGuideVariable = "KEYWISE_GUIDE";

/// What a program of the chain hands the next besides the shared block: the course directory,
/// which is the next program's working directory, the user's own directory for the course's
/// files, the course's name, and the keyboard of the guide under the screen.
struct CoursePlace {
  std::filesystem::path directory;
  std::optional<std::filesystem::path> user_directory;
  std::string course_name;  ///< empty: a course of no known name
  /// The layout the keyboard guide draws: a shipped layout's name or the whole path of a user's
  /// layout file; empty: no guide.
  std::string guide{};
};

/// The place the running program was started in: its working directory, and the user's
/// directory, the course's name and the guide's layout of its environment.
CoursePlace place_at_start();

/// The environment of the next program: `environment` (a null-terminated list such as
/// `environ`) with KEYWISE_SHARED set to the text of `block`, and the variables of the user's
/// directory, the course's name and the guide set from `place` (left out where it has none).
std::vector<std::string> handover_environment(const char* const* environment,
                                              const SharedBlock& block, const CoursePlace& place);

/// The user's directory named by `value` (the variable's text, or null): empty when unset or
/// not an absolute path.
std::optional<std::filesystem::path> user_directory_from(const char* value);

/// The directory of the running executable; empty when the system does not tell (no /proc).
std::filesystem::path executable_directory();

/// Replaces the running process with `program` from `directory`, handing it `block` and
/// `place`, in whose directory it starts. Returns only when that fails, with one line in
/// `error` naming the program or the directory; a `directory` that is not a whole path (empty:
/// the program's own directory is not known) starts nothing.
void exec_program(const std::filesystem::path& directory, std::string_view program,
                  const SharedBlock& block, const CoursePlace& place, std::string& error);

}  // namespace kw::runtime
