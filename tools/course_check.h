#pragma once
// Checks a course directory against every rule of the file formats that the two programs rely
// on, including those they would only meet at run time.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/course_dir.h"
#include "tools/faults.h"

namespace kw::tools {

/// What one family's check learns that another's needs.
struct CourseFacts {
  std::string message_prefix;   ///< shown before every status message ("SRTKW.DAT")
  std::string index_file_name;  ///< replaces a lesson prompt "P" ("SRTKW.DAT")
  std::vector<std::vector<long>> offered_speeds;  ///< the speed list of each test table
};

/// Checks every file of the course in `directory`.
void check_course(const std::filesystem::path& directory, Faults& faults);

// The checks of each family, in the order `check_course` runs them.
/// "SRTKW.DAT" and "ENDKW.DAT".
void check_menu_files(const CourseDir& dir, CourseFacts& facts, Faults& faults);
/// "MACHINE.DAT" and the colour schemes and test tables it names, and "LOGO1.DAT".
void check_machine_files(const CourseDir& dir, CourseFacts& facts, Faults& faults);
/// "lsnsec12.dat" to "lsnsec14.dat" with the rules of each step's hooks.
void check_section_files(const CourseDir& dir, const CourseFacts& facts, Faults& faults);
/// "PWORDSTJ.DAT", "TTEXT.DAT" and "LTTEXT.DAT".
void check_tutorial_files(const CourseDir& dir, Faults& faults);
/// "RAND1" to "RAND3".
void check_race_texts(const CourseDir& dir, Faults& faults);
/// "setup.dat".
void check_setup_text(const CourseDir& dir, Faults& faults);
/// "course.txt".
void check_course_info(const CourseDir& dir, Faults& faults);

}  // namespace kw::tools
