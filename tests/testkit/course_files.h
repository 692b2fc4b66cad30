#pragma once
// The shipped course of the build, and copies of a course for a test or a soak to work on.

#include <filesystem>
#include <string>

#include "runtime/shared_block.h"

namespace kw::testkit {

/// The course this build starts with: `courses/everyday/` in the build directory.
std::filesystem::path shipped_course();
/// The course `name` as this build built it: `courses/NAME/` in the build directory.
std::filesystem::path built_course(const std::string& name);

/// The block the hub hands `practice` on the shipped course for `menu_choice` (7 lessons, 8
/// tutorial): the colour scheme and test table of the IBM PC AT ("CTABLE1.DAT", "TIME1C.DAT"),
/// normal pace with sound, the activity's blue background on a colour display, the test report.
runtime::SharedBlock shipped_course_block(i16 menu_choice, i16 machine_type, i16 display_flag);

/// Copies the data files of the course in `from` into `to`, without what the build keeps in the
/// same directory (its makefiles and hidden files).
void copy_course_files(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kw::testkit
