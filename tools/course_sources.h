#pragma once
// The sources of one course: a directory holding "course.txt" (its name, title, what it
// trains and, for a course that is a variant of another, the base it extends) and the source
// files it writes itself. A course that extends a base holds only what differs; every other
// source is taken from the base, a directory beside it named for the base, and so on down to a
// course that extends none.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/course_info.h"
#include "tools/faults.h"

namespace kw::tools {

class CourseSources {
 public:
  /// Reads "course.txt" of `dir` and of each base; faults (a missing directory, a base that is
  /// not there, a course that extends itself) go to `faults`.
  CourseSources(const std::filesystem::path& dir, Faults& faults);

  /// False when the course or one of its bases could not be read: nothing can be built.
  bool usable() const { return usable_; }
  /// The course's name, title and what it trains.
  const formats::CourseInfo& info() const { return info_; }
  /// The source `name` of the course: the first directory of the chain that holds it; the
  /// course's own directory when none does (reading it then reports the missing file there).
  std::filesystem::path file(const std::string& name) const;
  /// The directories searched, the course's own first.
  const std::vector<std::filesystem::path>& chain() const { return chain_; }

 private:
  bool usable_ = false;
  formats::CourseInfo info_;
  std::vector<std::filesystem::path> chain_;
};

/// The name of a course's source file that holds its name, title, about line and base.
inline constexpr char kCourseSourceFile[] = "course.txt";

}  // namespace kw::tools
