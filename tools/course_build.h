#pragma once
// Builds the course data files from their readable sources (course/src) and writes them into a
// course directory.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/course_sources.h"
#include "tools/faults.h"
#include "tools/source_file.h"

namespace kw::tools {

/// A source file and line that a line of a data file was written from.
struct SourcePlace {
  std::string file;
  int line = 1;
};

/// One data file as built: the exact bytes the programs read and, for each of its lines (its
/// records, in a random-access file), the source line it was written from.
struct BuiltFile {
  std::string bytes;
  std::vector<SourcePlace> origins;  ///< of line (record) 1, 2, ...

  /// Appends one line (with its line end) or record, written from line `line` of `source`.
  void add(std::string_view text, const Source& source, int line);
  /// The source line that line (record) `line` of the file was written from; the last one for
  /// a line past the end.
  SourcePlace origin(int line) const;
};

/// The data files of a course: file name to the file.
using CourseFiles = std::map<std::string, BuiltFile>;

/// Builds every data file of the course from its sources; faults in the sources go to
/// `faults`. "course.txt" holds the course's name, title and about line.
CourseFiles build_course(const CourseSources& src, Faults& faults);
/// Writes `files` into `out`, creating it when missing: each as a `runtime::NewVersion`, all
/// written before any is renamed over its old one, so a failure or an interrupted build leaves
/// the old course whole; a link in `out` is replaced, never written through. A file that cannot
/// be written is a fault. A plain file "LOGO1.DAT" already in `out` holds a learner's settings
/// and is kept: true when it was kept and differs from the course's first settings.
bool write_course(const CourseFiles& files, const std::filesystem::path& out, Faults& faults);
/// Checks the built `files` as `check_course` checks a directory; a fault of a data file is
/// reported at the source line it was written from.
void check_built_course(const CourseFiles& files, Faults& faults);

/// True when `name` is the name of a data file that a build writes from a source (not
/// "course.txt"): "SRTKW.DAT", "RAND1", "CTABLE2.DAT" and the like.
bool is_built_file_name(std::string_view name);
/// A course started from a built one holds data files in place of sources. Where no directory
/// of the chain holds the source `source`, the data files built from it that the chain holds
/// (the course's own first) go into `files` as they are, to be checked with the rest: true
/// when at least one was taken. False, and nothing taken, when the source is there or no such
/// file is: the builder then builds it, or reports it missing.
bool take_built(const CourseSources& src, std::string_view source, CourseFiles& files,
                Faults& faults);

// The builders of each family of files, used by `build_course`.
/// "SRTKW.DAT" from menu.txt and "ENDKW.DAT" from closing.txt.
void build_menu_files(const CourseSources& src, CourseFiles& files, Faults& faults);
/// "lsnsec12.dat" to "lsnsec14.dat" from lsnsec12.txt to lsnsec14.txt.
void build_section_files(const CourseSources& src, CourseFiles& files, Faults& faults);
/// "PWORDSTJ.DAT", "TTEXT.DAT" and "LTTEXT.DAT" from tutorial.txt.
void build_tutorial_files(const CourseSources& src, CourseFiles& files, Faults& faults);
/// "RAND1" to "RAND3" from race1.txt to race3.txt, the "TIME" tables from timing.txt.
void build_race_files(const CourseSources& src, CourseFiles& files, Faults& faults);
/// "MACHINE.DAT" from machines.txt, the "CTABLE" schemes from colours.txt, "setup.dat" from
/// setup.txt and "LOGO1.DAT" from settings.txt.
void build_setup_files(const CourseSources& src, CourseFiles& files, Faults& faults);

/// The lines of `source` with key `key`, in order.
std::vector<const SourceLine*> lines_with(const Source& source, const std::string& key);
/// The one line of `source` with key `key`, or a fault and nothing.
const SourceLine* single_line(const Source& source, const std::string& key);
/// Faults for every key of `source` that is not in `known`.
void report_unknown_keys(const Source& source, const std::vector<std::string>& known);
/// The fault of the line `at`, whose key `source` does not know.
void report_unknown_key(const Source& source, const SourceLine& at);
/// The fault of the line `at`, which gives its key a second time.
void report_given_twice(const Source& source, const SourceLine& at);
/// The fault of the line `at`, which stands before the first line of the key `first` that it
/// belongs under ("table", "page").
void report_before_first(const Source& source, const SourceLine& at, const char* first);

}  // namespace kw::tools
