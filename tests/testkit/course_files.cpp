#include "tests/testkit/course_files.h"

#include <string>

namespace kw::testkit {

std::filesystem::path shipped_course() {
  return KEYWISE_SHIPPED_COURSE;
}

std::filesystem::path built_course(const std::string& name) {
  return std::filesystem::path(KEYWISE_COURSES_DIR) / name;
}

void copy_course_files(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.starts_with(".") || name == "Makefile" ||
        name.ends_with(".cmake")) {
      continue;
    }
    std::filesystem::copy_file(entry.path(), to / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace kw::testkit
