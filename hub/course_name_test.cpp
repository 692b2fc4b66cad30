#include "hub/course_name.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

TEST(CourseName, IsTheNameOfTheCourseFileOrNone) {
  const std::filesystem::path dir = testkit::scratch_path("course_name");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "course.txt") << "name=home-row\ntitle=The home row\nabout=Ten keys\n";
  EXPECT_EQ(course_name_of(dir), "home-row");
  std::filesystem::remove(dir / "course.txt");
  // A course without its file: the races are of no known course.
  EXPECT_EQ(course_name_of(dir), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kw::hub
