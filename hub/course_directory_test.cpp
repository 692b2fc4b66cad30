#include "hub/course_directory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

class Courses : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testkit::scratch_path("courses");
    fs::remove_all(root_);
    for (const char* d : {"cwd", "build/bin", "build/courses/everyday", "data"})
      fs::create_directories(root_ / d);
    std::ofstream(root_ / "build/courses/everyday/LOGO1.DAT") << " 0  0  0  4  0  1  0 \n";
    search_.current = root_ / "cwd";
    search_.executable_dir = root_ / "build/bin";
    search_.user_data_dir = root_ / "data";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
  CourseSearch search_;
  std::string error_;
};

TEST_F(Courses, AskedDirectoryMustHoldACourse) {
  search_.asked = root_ / "cwd";
  EXPECT_FALSE(find_course(search_, error_));
  EXPECT_NE(error_.find("LOGO1.DAT"), std::string::npos);
  search_.asked = root_ / "build/courses/everyday";
  EXPECT_EQ(find_course(search_, error_), root_ / "build/courses/everyday");
}

TEST_F(Courses, CurrentDirectoryWithSettingsComesBeforeTheShippedCourse) {
  EXPECT_EQ(find_course(search_, error_), fs::weakly_canonical(root_ / "build/courses/everyday"));
  std::ofstream(root_ / "cwd/LOGO1.DAT") << "x\n";
  EXPECT_EQ(find_course(search_, error_), root_ / "cwd");
}

TEST_F(Courses, ReadOnlyShippedCourseIsCopiedOnceForTheUser) {
  search_.writable = [&](const fs::path& dir) {
    return dir != fs::weakly_canonical(root_ / "build/courses/everyday");
  };
  const fs::path copy = root_ / "data/keywise/course";
  EXPECT_EQ(find_course(search_, error_), copy) << error_;
  EXPECT_TRUE(fs::exists(copy / "LOGO1.DAT"));
  std::ofstream(copy / "LOGO1.DAT") << "changed by setup\n";
  EXPECT_EQ(find_course(search_, error_), copy);  // the user's copy is kept, not copied again
  std::ifstream in(copy / "LOGO1.DAT");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "changed by setup");
}

TEST_F(Courses, NoCourseAnywhereIsAnError) {
  fs::remove_all(root_ / "build/courses/everyday");
  fs::create_directories(root_ / "build/courses/everyday");
  EXPECT_FALSE(find_course(search_, error_));
  EXPECT_NE(error_.find("--course"), std::string::npos);
}

}  // namespace
}  // namespace kw::hub
