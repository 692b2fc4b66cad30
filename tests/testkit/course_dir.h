#pragma once
// A course directory for one test: empty, or a copy of a fixture course or of another course,
// and removed with everything in it when the test is done.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kw::testkit {

/// The source tree the tests were built from (`KEYWISE_SOURCE_DIR`, else the working directory).
std::filesystem::path source_dir();

/// The fixture course `tests/fixtures/<name>` of the source tree.
std::filesystem::path fixture_course(std::string_view name);

class CourseDir {
 public:
  /// An empty directory at `scratch_path(purpose)`.
  explicit CourseDir(std::string_view purpose = "course");
  /// A directory holding a copy of the course files in `from` (see `copy_course_files`).
  CourseDir(std::string_view purpose, const std::filesystem::path& from);
  /// Removes the directory, first giving its owner back the rights a test may have taken.
  ~CourseDir();
  CourseDir(const CourseDir&) = delete;
  CourseDir& operator=(const CourseDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// Replaces (or adds) the file `name`.
  void write(const std::string& name, std::string_view bytes) const;
  /// The bytes of the file `name`, or the empty text when there is none.
  std::string read(const std::string& name) const;
  void remove(const std::string& name) const;
  /// The names of what the directory holds, sorted.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace kw::testkit
