#include "hub/course_name.h"

#include <cstdlib>
#include <string>

#include "formats/course_info.h"

namespace kw::hub {

void pass_course_name(const std::filesystem::path& course_dir) {
  std::string error;
  if (const auto info = formats::read_course_info(course_dir, error)) {
    ::setenv(journal::kCourseNameVariable, info->name.c_str(), 1);
  } else {
    ::unsetenv(journal::kCourseNameVariable);
  }
}

}  // namespace kw::hub
