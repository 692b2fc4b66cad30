#include "tools/course_new.h"

#include <fstream>
#include <optional>

#include "formats/course_info.h"
#include "runtime/regular_file.h"
#include "tools/course_sources.h"

namespace kw::tools {

namespace fs = std::filesystem;

std::vector<fs::path> new_course(const fs::path& dir, const std::string& base, Faults& faults) {
  fs::path at = dir.lexically_normal();
  if (at.filename().empty()) at = at.parent_path();
  const std::string name = at.filename().string();
  std::error_code ec;
  if (std::string fault = formats::course_value_fault("name", name); !fault.empty()) {
    faults.add_file(dir.string(), "cannot be a course's directory: the course's " + fault);
    return {};
  }
  if (std::string fault = formats::course_value_fault("name", base); !fault.empty()) {
    faults.add_file(dir.string(), "the base's " + fault);
    return {};
  }
  if (fs::exists(at, ec)) {
    faults.add_file(dir.string(), "already exists: a new course needs a directory of its own");
    return {};
  }
  if (!fs::is_directory(at.parent_path() / base, ec)) {
    faults.add_file(dir.string(), "extends \"" + base + "\", but " +
                                      (at.parent_path() / base).string() +
                                      " is no directory beside it");
    return {};
  }
  CourseSources sources(at.parent_path() / base, faults);
  if (!sources.usable()) return {};

  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back(
      kCourseSourceFile,
      "# The course " + name +
          ": its name (what a learner types to choose it), its title and one line of\n"
          "# what it trains, as the list of courses shows them. It extends " +
          base +
          ": every source\n"
          "# not in this directory is taken from " +
          base +
          ".\n"
          "name: " +
          name + "\ntitle: " + name + "\nabout: Write here what " + name +
          " trains, in one line\nextends: " + base + "\n");
  for (const std::string& file : kNewCourseSources) {
    std::string why;
    const std::optional<std::string> text = runtime::read_regular_file(sources.file(file), why);
    if (!text) {
      faults.add_file(sources.file(file).string(), why);
      return {};
    }
    files.emplace_back(file, "# Copied from " + base + " by \"kwcourse new\": write " + name +
                                 "'s own in its place.\n" + *text);
  }

  fs::create_directories(at, ec);
  std::vector<fs::path> written;
  for (const auto& [file, text] : files) {
    std::ofstream out(at / file, std::ios::binary);
    out << text;
    if (!out.flush()) {
      faults.add_file((at / file).string(), "cannot be written");
      return written;
    }
    written.push_back(at / file);
  }
  return written;
}

}  // namespace kw::tools
