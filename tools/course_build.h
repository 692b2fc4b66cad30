#pragma once
// Builds the course data files from their readable sources (course/src) and writes them into a
// course directory.

#include <filesystem>
#include <map>
#include <string>

#include "tools/faults.h"
#include "tools/source_file.h"

namespace kw::tools {

/// The data files of a course: file name to the exact bytes the programs read.
using CourseFiles = std::map<std::string, std::string>;

/// Builds every data file from the sources in `src`; faults in the sources go to `faults`.
CourseFiles build_course(const std::filesystem::path& src, Faults& faults);
/// Writes `files` into `out`, creating it when missing; a file that cannot be written is a fault.
void write_course(const CourseFiles& files, const std::filesystem::path& out, Faults& faults);

// The builders of each family of files, used by `build_course`.
/// "SRTKW.DAT" from menu.txt and "ENDKW.DAT" from closing.txt.
void build_menu_files(const std::filesystem::path& src, CourseFiles& files, Faults& faults);
/// "lsnsec12.dat" to "lsnsec14.dat" from lsnsec12.txt to lsnsec14.txt.
void build_section_files(const std::filesystem::path& src, CourseFiles& files, Faults& faults);
/// "PWORDSTJ.DAT", "TTEXT.DAT" and "LTTEXT.DAT" from tutorial.txt.
void build_tutorial_files(const std::filesystem::path& src, CourseFiles& files, Faults& faults);
/// "RAND1" to "RAND3" from race1.txt to race3.txt, the "TIME" tables from timing.txt.
void build_race_files(const std::filesystem::path& src, CourseFiles& files, Faults& faults);
/// "MACHINE.DAT" from machines.txt, the "CTABLE" schemes from colours.txt, "setup.dat" from
/// setup.txt and "LOGO1.DAT" from settings.txt.
void build_setup_files(const std::filesystem::path& src, CourseFiles& files, Faults& faults);

/// The lines of `source` with key `key`, in order.
std::vector<const SourceLine*> lines_with(const Source& source, const std::string& key);
/// The one line of `source` with key `key`, or a fault and nothing.
const SourceLine* single_line(const Source& source, const std::string& key);
/// Faults for every key of `source` that is not in `known`.
void report_unknown_keys(const Source& source, const std::vector<std::string>& known);

}  // namespace kw::tools
