#include "hub/course_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

TEST(CourseName, IsTheNameOfTheCourseFileOrNone) {
  const std::filesystem::path dir = testkit::scratch_path("course_name");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "course.txt") << "name=home-row\ntitle=The home row\nabout=Ten keys\n";
  ::setenv(journal::kCourseNameVariable, "stale", 1);
  pass_course_name(dir);
  ASSERT_NE(std::getenv(journal::kCourseNameVariable), nullptr);
  EXPECT_STREQ(std::getenv(journal::kCourseNameVariable), "home-row");
  std::filesystem::remove(dir / "course.txt");
  pass_course_name(dir);  // a course without its file: the races are of no known course
  EXPECT_EQ(std::getenv(journal::kCourseNameVariable), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kw::hub
