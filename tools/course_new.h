#pragma once
// A new course's sources, started from a base course: what `kwcourse new` writes.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/faults.h"

namespace kw::tools {

/// The sources a new course writes itself from the start: its race lines and welcome page.
inline const std::vector<std::string> kNewCourseSources = {"race1.txt", "race2.txt", "race3.txt",
                                                           "lsnsec12.txt"};

/// Writes the sources of a new course into the directory `dir`, which must not exist yet; the
/// course is named for the directory and extends the course `base` beside it. It gets a
/// "course.txt" and copies of the base's race lines and welcome page to rewrite, so that it
/// builds at once. Returns the files written; faults (a name that cannot be a course's, a
/// directory that exists, a base that cannot be read) go to `faults`, and nothing is written.
std::vector<std::filesystem::path> new_course(const std::filesystem::path& dir,
                                              const std::string& base, Faults& faults);

}  // namespace kw::tools
