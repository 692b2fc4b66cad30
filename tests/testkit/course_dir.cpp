/*
 * Ties a directory on disk to the life of an object: construction clears and recreates `path_`,
 * the optional copy fills it, the file methods resolve names under it, and destruction deletes it.
 */
#include "tests/testkit/course_dir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tests/testkit/course_files.h"
#include "tests/testkit/scratch.h"

namespace kw::testkit {

namespace fs = std::filesystem;

fs::path source_dir() {
  const char* source = std::getenv("KEYWISE_SOURCE_DIR");
  return source ? source : ".";
}

fs::path fixture_course(std::string_view name) {
  return source_dir() / "tests" / "fixtures" / name;
}

CourseDir::CourseDir(std::string_view purpose) : path_(scratch_path(purpose)) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

// The delegated constructor has finished before the copy starts, so a copy that throws still runs
// the destructor, which removes the half-filled directory.
CourseDir::CourseDir(std::string_view purpose, const fs::path& from) : CourseDir(purpose) {
  copy_course_files(from, path_);
}

CourseDir::~CourseDir() {
  // Errors are dropped here because an exception leaving a destructor ends the process.
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void CourseDir::write(const std::string& name, std::string_view bytes) const {
  std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string CourseDir::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void CourseDir::remove(const std::string& name) const {
  fs::remove(path_ / name);
}

std::vector<std::string> CourseDir::names() const {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(path_)) {
    found.push_back(entry.path().filename().string());
  }
  // The directory iterator gives no fixed order.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace kw::testkit
