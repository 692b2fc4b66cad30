#include "tools/course_build.h"

#include <algorithm>
#include <fstream>

namespace kw::tools {

CourseFiles build_course(const std::filesystem::path& src, Faults& faults) {
  CourseFiles files;
  build_menu_files(src, files, faults);
  build_section_files(src, files, faults);
  build_tutorial_files(src, files, faults);
  build_race_files(src, files, faults);
  build_setup_files(src, files, faults);
  return files;
}

void write_course(const CourseFiles& files, const std::filesystem::path& out, Faults& faults) {
  std::error_code error;
  std::filesystem::create_directories(out, error);
  for (const auto& [name, bytes] : files) {
    std::ofstream file(out / name, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file.flush()) faults.add((out / name).string(), 1, "cannot write the file");
  }
}

std::vector<const SourceLine*> lines_with(const Source& source, const std::string& key) {
  std::vector<const SourceLine*> found;
  for (const SourceLine& line : source.lines()) {
    if (line.key == key) found.push_back(&line);
  }
  return found;
}

const SourceLine* single_line(const Source& source, const std::string& key) {
  auto found = lines_with(source, key);
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    source.fault(1, "\"" + key + ":\" is missing");
  } else {
    source.fault(found[1]->line, "\"" + key + ":\" is given twice");
  }
  return nullptr;
}

void report_unknown_keys(const Source& source, const std::vector<std::string>& known) {
  for (const SourceLine& line : source.lines()) {
    if (std::ranges::find(known, line.key) == known.end()) {
      source.fault(line.line, "unknown key \"" + line.key + ":\"");
    }
  }
}

}  // namespace kw::tools
