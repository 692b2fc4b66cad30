// "course.txt": the course's name, title and about line, as the hub and the journal read them.

#include "formats/course_info.h"
#include "tools/course_check.h"

namespace kw::tools {

void check_course_info(const CourseDir& dir, Faults& faults) {
  auto bytes = dir.require(formats::kCourseInfoFile, faults);
  if (!bytes) return;
  std::string error;
  if (formats::parse_course_info(*bytes, "", error)) return;
  // The reader's "FILE:LINE: message", here with an empty FILE.
  std::size_t colon = error.find(':', 1);
  faults.add(formats::kCourseInfoFile, std::stoi(error.substr(1, colon - 1)),
             error.substr(colon + 2));
}

}  // namespace kw::tools
