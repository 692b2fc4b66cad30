#include "hub/course_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

bool holds_course(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "LOGO1.DAT", ec);
}

std::optional<fs::path> shipped_course(const fs::path& executable_dir) {
  for (const fs::path& dir : {executable_dir / ".." / "courses" / "everyday",
                              executable_dir / ".." / "share" / "keywise" / "course"}) {
    if (holds_course(dir)) return fs::weakly_canonical(dir);
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> find_course(const CourseSearch& search, std::string& error) {
  if (search.asked) {
    if (holds_course(*search.asked)) return *search.asked;
    error = "no course in " + search.asked->string() + " (it holds no LOGO1.DAT)";
    return std::nullopt;
  }
  if (holds_course(search.current)) return search.current;
  const std::optional<fs::path> shipped = shipped_course(search.executable_dir);
  if (!shipped) {
    error = "no course found: start keywise in a course directory or name one with --course DIR";
    return std::nullopt;
  }
  if (search.writable(*shipped)) return shipped;
  const fs::path copy = search.user_data_dir / "keywise" / "course";
  if (holds_course(copy)) return copy;
  // Copied beside its final place and renamed, so an interrupted copy is never taken for a course.
  const fs::path partial = copy.string() + ".partial-" + std::to_string(::getpid());
  std::error_code ec;
  fs::create_directories(partial, ec);
  if (!ec) fs::copy(*shipped, partial, fs::copy_options::recursive, ec);
  for (auto it = fs::directory_iterator(partial, ec); !ec && it != fs::directory_iterator(); ++it) {
    fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
  }
  if (!ec) fs::rename(partial, copy, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    error = "cannot copy the course to " + copy.string() + ": " + ec.message();
    return std::nullopt;
  }
  return copy;
}

bool directory_writable(const fs::path& dir) {
  return ::access(dir.c_str(), W_OK) == 0;
}

fs::path user_data_directory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share";
  return fs::current_path();
}

}  // namespace kw::hub
