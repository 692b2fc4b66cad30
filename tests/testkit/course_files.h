#pragma once
// The shipped course of the build, and copies of a course for a test or a soak to work on.

#include <filesystem>
#include <string>

namespace kw::testkit {

/// The course this build starts with: `courses/everyday/` in the build directory.
std::filesystem::path shipped_course();
/// The course `name` as this build built it: `courses/NAME/` in the build directory.
std::filesystem::path built_course(const std::string& name);

/// Copies the data files of the course in `from` into `to`, without what the build keeps in the
/// same directory (its makefiles and hidden files). A signal that interrupts the copy does not
/// fail it; a file that cannot be copied throws `std::filesystem::filesystem_error`.
void copy_course_files(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kw::testkit
