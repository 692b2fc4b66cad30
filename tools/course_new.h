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
/// course is named for the directory. `base` is, in this order: the sources of a course beside
/// `dir` (the new course extends it and gets copies of its race lines and welcome page to
/// rewrite); a built course directory beside `dir` or named by a path; an installed course
/// of that name in one of `installed_roots`. From a built course the new one copies its data
/// files, taken as they are until a source replaces one, and its race lines as sources to
/// rewrite. Either way the course builds at once. Returns the files written; faults (a name
/// that cannot be a course's, a directory that exists, a base that is not found or cannot be
/// read) go to `faults`, and nothing is written.
std::vector<std::filesystem::path> new_course(
    const std::filesystem::path& dir, const std::string& base, Faults& faults,
    const std::vector<std::filesystem::path>& installed_roots = {});

}  // namespace kw::tools
