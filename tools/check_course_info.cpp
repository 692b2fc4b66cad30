// "course.txt": the course's name, title and about line, as the hub and the journal read them.

#include "formats/course_info.h"
#include "tools/course_check.h"

namespace kw::tools {

void check_course_info(const CourseDir& dir, Faults& faults) {
  auto bytes = dir.require(formats::kCourseInfoFile, faults);
  if (!bytes) return;
  formats::FormatFault fault;
  if (!formats::parse_course_info(*bytes, fault)) {
    faults.add(formats::kCourseInfoFile, fault.line, fault.message);
  }
}

}  // namespace kw::tools
