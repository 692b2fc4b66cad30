#include "tools/course_new.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "formats/course_info.h"
#include "formats/race_text.h"
#include "formats/settings_file.h"
#include "platform/screen_image.h"
#include "platform/translation.h"
#include "runtime/regular_file.h"
#include "runtime/whole_file.h"
#include "tools/course_build.h"
#include "tools/course_sources.h"

namespace kw::tools {
namespace {

namespace fs = std::filesystem;

using platform::printed;

using NewFiles = std::vector<std::pair<std::string, std::string>>;

// A directory of built course files: its "course.txt" is the built form and it has settings.
bool holds_built_course(const fs::path& dir) {
  std::error_code ec;
  std::string error;
  return fs::is_regular_file(dir / formats::kSettingsFileName, ec) &&
         formats::read_course_info(dir, error);
}

// The course's "course.txt": its name, a title and an about line to rewrite, and the base.
std::string course_source(const std::string& name, const std::string& base, bool extends) {
  const char* n = name.c_str();
  const char* b = base.c_str();
  // TRANSLATORS: the comment at the head of a new course's course.txt: every line starts with
  // "# ". The first %s is the new course's name.
  const std::string head =
      extends
          ? printed(_("# The course %s: its name (what a learner types to choose it), its title "
                      "and one line of\n"
                      "# what it trains, as the list of courses shows them. It extends %s: every "
                      "source\n"
                      "# not in this directory is taken from %s.\n"),
                    n, b, b)
          : printed(_("# The course %s: its name (what a learner types to choose it), its title "
                      "and one line of\n"
                      "# what it trains, as the list of courses shows them. It was started from "
                      "the built\n"
                      "# course %s: its data files here are taken as they are until a source of "
                      "the\n"
                      "# same family is written beside them (see course.md; lsnsec12.txt for the "
                      "welcome page).\n"),
                    n, b);
  // TRANSLATORS: the about line of a new course, for its author to rewrite; %s is its name, of
  // up to 32 characters, and the line holds at most 72.
  return head + "name: " + name + "\ntitle: " + name +
         "\nabout: " + printed(_("Write here what %s trains, in one line"), n) + "\n" +
         (extends ? "extends: " + base + "\n" : "");
}

// The race lines of a built race text file as a source: each record trimmed, in UTF-8, and
// what a source would read otherwise written as a code ("{123}" for a brace before digits).
std::string race_source(const std::string& records, const formats::RaceTextFile& race) {
  std::string text;
  for (const std::string& line : formats::race_lines(race, records)) {
    if (line.empty()) continue;
    std::string written;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto code = static_cast<unsigned char>(line[i]);
      const std::size_t close = line.find('}', i);
      const bool reads_as_code = code == '{' && close != std::string::npos && close > i + 1 &&
                                 line.find_first_not_of("0123456789", i + 1) == close;
      if (code < 32 || code == 127 || code == 255 || reads_as_code) {
        written += "{" + std::to_string(code) + "}";
      } else {
        written += platform::cp437_to_utf8(code);
      }
    }
    text += "line: " + (written.front() == ' ' ? "\"" + written + "\"" : written) + "\n";
  }
  return text;
}

// The sources of a course that extends the course `base` of the sources in `base_dir`.
std::optional<NewFiles> files_extending(const std::string& name, const std::string& base,
                                        const fs::path& base_dir, Faults& faults) {
  CourseSources sources(base_dir, faults);
  if (!sources.usable()) return std::nullopt;
  NewFiles files{{kCourseSourceFile, course_source(name, base, true)}};
  for (const std::string& file : kNewCourseSources) {
    std::string why;
    const std::optional<std::string> text = runtime::read_regular_file(sources.file(file), why);
    if (!text) {
      faults.add_file(sources.file(file).string(), why);
      return std::nullopt;
    }
    // TRANSLATORS: a comment line of a source file; the first %s is the base course, the
    // second the new one.
    files.emplace_back(file, printed(_("# Copied from %s by \"kwcourse new\": write %s's own in "
                                       "its place.\n"),
                                     base.c_str(), name.c_str()) +
                                 *text);
  }
  return files;
}

// The files of a course started from the built course in `built`: its data files and, as
// sources, its race lines.
std::optional<NewFiles> files_from_built(const std::string& name, const std::string& base,
                                         const fs::path& built, Faults& faults) {
  NewFiles files{{kCourseSourceFile, course_source(name, base, false)}};
  std::error_code ec;
  for (auto it = fs::directory_iterator(built, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (!is_built_file_name(file) || file.starts_with("RAND")) continue;
    std::string why;
    const std::optional<std::string> bytes = runtime::read_regular_file(it->path(), why);
    if (!bytes) {
      faults.add_file(it->path().string(), why);
      return std::nullopt;
    }
    files.emplace_back(file, *bytes);
  }
  std::sort(files.begin() + 1, files.end());
  for (int level = 1; level <= 3; ++level) {
    const fs::path rand = built / ("RAND" + std::to_string(level));
    std::string why;
    const std::optional<std::string> records = runtime::read_regular_file(rand, why);
    if (!records) {
      faults.add_file(rand.string(), why);
      return std::nullopt;
    }
    // TRANSLATORS: comment lines of a source file, each starting with "# "; %s is first the
    // base course, then the new one.
    files.emplace_back("race" + std::to_string(level) + ".txt",
                       printed(_("# The race lines of level %d, taken from %s by \"kwcourse "
                                 "new\":\n# write %s's own in their place.\n"),
                               level, base.c_str(), name.c_str()) +
                           race_source(*records, formats::race_text_file(static_cast<i16>(level))));
  }
  return files;
}

}  // namespace

std::vector<fs::path> new_course(const fs::path& dir, const std::string& base, Faults& faults,
                                 const std::vector<fs::path>& installed_roots) {
  fs::path at = dir.lexically_normal();
  if (at.filename().empty()) at = at.parent_path();
  const std::string name = at.filename().string();
  std::error_code ec;
  if (std::string fault = formats::course_value_fault("name", name); !fault.empty()) {
    // TRANSLATORS: %s is what is wrong with the course's name ("name is empty").
    faults.add_file(dir.string(),
                    printed(_("cannot be a course's directory: the course's %s"), fault.c_str()));
    return {};
  }
  if (fs::exists(at, ec)) {
    faults.add_file(dir.string(), _("already exists: a new course needs a directory of its own"));
    return {};
  }
  // A name is looked for beside the new course, then among the installed courses; anything
  // else is the path of a built course.
  const bool named = formats::course_value_fault("name", base).empty();
  std::vector<fs::path> places;
  if (named) {
    places.push_back(at.parent_path() / base);
    for (const fs::path& root : installed_roots) places.push_back(root / base);
  } else {
    places.push_back(base);
  }
  std::optional<NewFiles> files;
  for (const fs::path& place : places) {
    if (holds_built_course(place)) {
      files = files_from_built(name, base, place, faults);
    } else if (named && place == places.front() && fs::is_directory(place, ec)) {
      files = files_extending(name, base, place, faults);
    } else {
      continue;
    }
    if (!files) return {};
    break;
  }
  if (!files) {
    faults.add_file(
        dir.string(),
        named ? platform::printed(_("extends \"%s\", but no course of that name is beside it or "
                                    "installed"),
                                  base.c_str())
              : platform::printed(_("extends \"%s\", but %s holds no built course"), base.c_str(),
                                  base.c_str()));
    return {};
  }

  fs::create_directories(at, ec);
  std::vector<fs::path> written;
  for (const auto& [file, text] : *files) {
    if (const auto failure = runtime::write_whole_file(at / file, text)) {
      faults.add_file((at / file).string(), _("cannot be written: ") + failure->cause);
      return written;
    }
    written.push_back(at / file);
  }
  return written;
}

}  // namespace kw::tools
