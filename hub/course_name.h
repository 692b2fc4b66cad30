#pragma once
// The course's name as `practice` records it in the journal of races: the `name` of the course
// directory's "course.txt".

#include <filesystem>
#include <string>

namespace kw::hub {

/// The name in `course_dir`'s "course.txt", or the empty text when the course has none (its
/// races are then recorded as of the course "unknown").
std::string course_name_of(const std::filesystem::path& course_dir);

}  // namespace kw::hub
