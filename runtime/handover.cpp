/*
 * Replaces the running process with the next program and passes state on through environment
 * variables. `exec_program` drives the hand-over: it maps the program's name to a file name,
 * refuses a block or directory it cannot use, builds the environment with `handover_environment`,
 * changes directory and execs. In the next program, `place_at_start` reads the same three place
 * variables back and takes the working directory as the course directory.
 */
#include "runtime/handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/translation.h"
#include "runtime/text.h"

extern char** environ;

namespace kw::runtime {
namespace {

// The `=` belongs to the prefix, so a longer name such as KEYWISE_SHAREDX is not taken for this
// variable.
constexpr std::string_view kSharedVariable = "KEYWISE_SHARED=";

// "NAME=" for the variable `name`.
std::string assignment(std::string_view name) {
  return std::string(name) + "=";
}

}  // namespace

std::string program_file_name(std::string_view program) {
  std::string name = lower_case(program);
  // The length test keeps a bare ".exe" whole, as cutting it would leave no name; "setup.exe" goes
  // from 9 characters to 5.
  if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
  // Tested after the cut, so "...exe", which has become "..", is refused too.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
  return name == "kwhub" ? "keywise" : name;
}

CoursePlace place_at_start() {
  const auto text_of = [](const char* variable) {
    const char* value = std::getenv(variable);
    return std::string(value != nullptr ? value : "");
  };
  return {std::filesystem::current_path(), user_directory_from(std::getenv(kUserDirectoryVariable)),
          text_of(kCourseNameVariable), text_of(kGuideVariable)};
}

std::vector<std::string> handover_environment(const char* const* environment,
                                              const SharedBlock& block, const CoursePlace& place) {
  const std::string user_dir = assignment(kUserDirectoryVariable);
  const std::string course_name = assignment(kCourseNameVariable);
  const std::string guide = assignment(kGuideVariable);
  std::vector<std::string> result;
  for (const char* const* entry = environment; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    // Old values go even where `place` has nothing to set instead, so the next program does not
    // inherit a stale course.
    if (!text.starts_with(kSharedVariable) && !text.starts_with(user_dir) &&
        !text.starts_with(course_name) && !text.starts_with(guide)) {
      result.emplace_back(text);
    }
  }
  if (place.user_directory) result.push_back(user_dir + place.user_directory->string());
  if (!place.course_name.empty()) result.push_back(course_name + place.course_name);
  if (!place.guide.empty()) result.push_back(guide + place.guide);
  result.push_back(std::string(kSharedVariable) + format_shared_block(block));
  return result;
}

std::optional<std::filesystem::path> user_directory_from(const char* value) {
  // An empty value fails here as well: its first character is the terminating null.
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path executable_directory() {
  std::error_code ec;
  // On failure `read_symlink` gives an empty path, whose parent is empty too; `exec_program`
  // refuses that as not absolute.
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

void exec_program(const std::filesystem::path& directory, std::string_view program,
                  const SharedBlock& block, const CoursePlace& place, std::string& error) {
  std::string file = program_file_name(program);
  if (file.empty()) {
    error = platform::printed(_("cannot start \"%s\": not a program name"),
                              std::string(program).c_str());
    return;
  }
  // A block that would not read back the same is refused rather than handed on damaged.
  if (std::string problem = shared_block_problem(block); !problem.empty()) {
    error = platform::printed(_("cannot start %s: shared block %s"), file.c_str(), problem.c_str());
    return;
  }
  // Without the program's own directory the path would lead to the current directory, the
  // course directory, which anyone sharing the course may write: nothing is started then.
  if (!directory.is_absolute()) {
    error = platform::printed(
        _("cannot start %s: the directory of the running program is not known"), file.c_str());
    return;
  }
  std::string path = (directory / file).string();
  std::vector<std::string> env = handover_environment(environ, block, place);
  std::vector<char*> env_pointers;
  // These point into the strings of `env`, which must stay unchanged until `execve` has read them.
  for (std::string& entry : env) env_pointers.push_back(entry.data());
  env_pointers.push_back(nullptr);
  char* args[] = {file.data(), nullptr};
  // The working directory is the next program's: this process is replaced in the same step.
  if (::chdir(place.directory.c_str()) != 0) {
    error = platform::printed(_("cannot start %s: cannot enter %s: %s"), file.c_str(),
                              place.directory.c_str(), std::strerror(errno));
    return;
  }
  ::execve(path.c_str(), args, env_pointers.data());
  // Reached only when `execve` failed, as success does not return; the process is then left in
  // `place.directory`.
  error = platform::printed(_("cannot start %s (%s): %s"), file.c_str(), path.c_str(),
                            std::strerror(errno));
}

}  // namespace kw::runtime
