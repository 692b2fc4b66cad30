#include "hub/course_directory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "formats/settings_file.h"
#include "hub/course_settings.h"
#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/errors.h"
#include "runtime/file_table.h"
#include "runtime/regular_file.h"
#include "runtime/whole_file.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

constexpr char kRememberedName[] = "course";  ///< in the user's directory: the course chosen last

bool holds_course(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / formats::kSettingsFileName, ec);
}

// The courses directories beside the programs: a build tree's, then an installation's.
std::vector<fs::path> course_roots(const fs::path& executable_dir) {
  if (!executable_dir.is_absolute()) return {};  // not known: never beside the current directory
  return {executable_dir / ".." / "courses",
          executable_dir / ".." / ".." / "share" / "keywise" / "courses"};
}

bool same_directory(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

constexpr std::size_t kMostChoiceBytes = 4096;  // a course's name, with room to spare

// The course chosen last: the first line of the file, empty when there is none. Nothing, with
// one line in `error`, when the file is there but cannot be read: no regular file (a FIFO is
// never waited on), or more than a name.
std::optional<std::string> course_chosen_last(const fs::path& file, std::string& error) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::string();  // a link that leads nowhere holds no choice
  std::string fault;
  const std::optional<std::string> text = runtime::read_regular_file(file, fault, kMostChoiceBytes);
  if (!text) {
    error = platform::printed(_("the course chosen last, %s, %s (remove it to choose afresh)"),
                              file.c_str(), fault.c_str());
    return std::nullopt;
  }
  std::string line = text->substr(0, text->find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// The home directory: $HOME, else the password database's.
fs::path home_directory() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

// An XDG base directory: the variable's value when it is absolute, else `fallback` below home.
fs::path xdg_directory(const char* variable, const char* fallback) {
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  return home_directory() / fallback;
}

}  // namespace

bool write_whole(const fs::path& target, const std::string& bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    error = platform::printed(_("cannot make %s: %s"), target.parent_path().c_str(),
                              ec.message().c_str());
    return false;
  }
  if (const auto failure = runtime::write_whole_file(target, bytes)) {
    error = platform::printed(_("cannot write %s: %s"), target.c_str(), failure->cause.c_str());
    return false;
  }
  return true;
}

std::vector<InstalledCourse> installed_courses(const fs::path& executable_dir,
                                               std::vector<std::string>& problems) {
  std::vector<InstalledCourse> courses;
  for (const fs::path& root : course_roots(executable_dir)) {
    std::error_code ec;
    std::vector<fs::path> dirs;
    for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      if (it->is_directory(ec) && holds_course(it->path())) dirs.push_back(it->path());
    }
    std::sort(dirs.begin(), dirs.end());
    for (const fs::path& dir : dirs) {
      std::string error;
      auto info = formats::read_course_info(dir, error);
      if (!info) {
        problems.push_back(error);
        continue;
      }
      const bool known = std::any_of(courses.begin(), courses.end(), [&](const auto& course) {
        return course.info.name == info->name;
      });
      if (!known) courses.push_back({*info, fs::weakly_canonical(dir)});
    }
  }
  std::sort(courses.begin(), courses.end(),
            [](const auto& a, const auto& b) { return a.info.name < b.info.name; });
  return courses;
}

std::optional<CoursePlace> find_course(const CourseSearch& search, std::string& error) {
  std::vector<std::string> problems;
  const std::vector<InstalledCourse> installed = installed_courses(search.executable_dir, problems);
  const auto named = [&](const std::string& name) -> std::optional<CoursePlace> {
    for (const InstalledCourse& course : installed) {
      if (course.info.name == name)
        return CoursePlace{course.directory, search.config_dir, course.info.name};
    }
    return std::nullopt;
  };
  // A directory holding a course: the installed course when it is one, else used in place.
  const auto at = [&](const fs::path& dir) {
    for (const InstalledCourse& course : installed) {
      if (same_directory(dir, course.directory))
        return CoursePlace{course.directory, search.config_dir, course.info.name};
    }
    return CoursePlace{fs::weakly_canonical(dir), std::nullopt, {}};
  };

  if (search.asked) {
    const std::string& asked = *search.asked;
    const bool is_path = asked.find('/') != std::string::npos || asked == "." || asked == "..";
    if (!is_path) {
      if (auto course = named(asked)) return course;
    }
    const fs::path dir = search.current / asked;  // an absolute `asked` replaces `current`
    if (holds_course(dir)) return at(dir);
    error = is_path ? platform::printed(_("no course in %s (it holds no LOGO1.DAT)"), asked.c_str())
                    : platform::printed(
                          _("no course named \"%s\" (`keywise courses` lists them) and no "
                            "course directory of that name"),
                          asked.c_str());
    return std::nullopt;
  }
  if (holds_course(search.current)) {
    const CoursePlace here = at(search.current);
    if (!here.user_directory) return here;
  }
  const std::optional<std::string> chosen =
      course_chosen_last(search.config_dir / kRememberedName, error);
  if (!chosen) return std::nullopt;
  if (auto course = named(*chosen)) return course;
  if (auto course = named(kFirstCourse)) return course;
  if (!installed.empty()) return named(installed.front().info.name);
  error = _("no course found: start keywise in a course directory or name one with --course DIR");
  if (!problems.empty()) error += " (" + problems.front() + ")";
  return std::nullopt;
}

bool remember_course(const fs::path& config_dir, const std::string& name, std::string& error) {
  return write_whole(config_dir / kRememberedName, name + "\n", error);
}

bool adopt_old_settings(const fs::path& old_copy, const fs::path& config_dir, std::string& error,
                        std::string& note) {
  const fs::path old_settings = old_copy / formats::kSettingsFileName;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(config_dir / formats::kSettingsFileName, ec)) ||
      !fs::exists(fs::symlink_status(old_settings, ec))) {
    return true;
  }
  // Only what the course would start with is moved: anything else stays where it is, named.
  std::string fault;
  std::optional<std::string> bytes = runtime::read_regular_file(old_settings, fault);
  if (bytes) {
    try {
      runtime::FileTable files(old_copy);
      read_course_settings(files);
    } catch (const runtime::RuntimeError& e) {
      fault = (e.line > 0 ? platform::printed(_("line %d: "), e.line) : "") +
              (e.message.empty() ? runtime::error_name(e.number) : e.message);
      bytes.reset();
    }
  }
  if (!bytes) {
    // The fault may quote the file's bytes (a NUL among them): its control characters are not
    // sent as they are.
    note = platform::printed(_("the old settings %s are left where they are: %s"),
                             platform::printable(old_settings.string()).c_str(),
                             platform::printable(fault).c_str());
    return true;
  }
  if (!write_whole(config_dir / formats::kSettingsFileName, *bytes, error)) return false;
  fs::remove(old_settings, ec);  // moved: the old copy is not taken again
  return true;
}

fs::path user_config_directory() {
  return xdg_directory("XDG_CONFIG_HOME", ".config") / "keywise";
}

fs::path old_course_copy() {
  return xdg_directory("XDG_DATA_HOME", ".local/share") / "keywise" / "course";
}

}  // namespace kw::hub
