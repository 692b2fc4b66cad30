#pragma once
// The course's name as `practice` records it in the journal of races: the `name` of the course
// directory's "course.txt", handed on in the environment variable KEYWISE_COURSE_NAME.

#include <filesystem>

#include "journal/journal_file.h"

namespace kw::hub {

/// Sets `journal::kCourseNameVariable` to the name in `course_dir`'s "course.txt", or removes it
/// when the course has none (its races are then recorded as of the course "unknown"). The variable
/// lives on through every hand-over between the programs.
void pass_course_name(const std::filesystem::path& course_dir);

}  // namespace kw::hub
