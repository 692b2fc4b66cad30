#include "runtime/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/testkit/course_dir.h"

namespace kw::runtime {
namespace {

namespace fs = std::filesystem;

// What may stand under a file's name: only a regular file is read, up to the bound, and
// anything else is one short fault, never waited on.
TEST(RegularFile, OnlyARegularFileIsReadUpToTheBound) {
  const testkit::CourseDir dir("regular");
  const fs::path at = dir.path();
  ASSERT_EQ(::mkfifo((at / "fifo").c_str(), 0600), 0);
  fs::create_directory(at / "directory");
  fs::create_symlink("/dev/zero", at / "zero");
  fs::create_symlink("nowhere", at / "dangling");
  dir.write("bound", std::string(4096, 'x'));
  dir.write("over", std::string(4097, 'x'));
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    std::string fault;
  };
  const Case cases[] = {
      {"fifo", std::nullopt, "is not a plain file"},
      {"directory", std::nullopt, "is not a plain file"},
      {"zero", std::nullopt, "is not a plain file"},
      {"dangling", std::nullopt, "cannot be read: No such file or directory"},
      {"over", std::nullopt, "is larger than 4 KiB"},
      {"bound", std::string(4096, 'x'), ""},
  };
  for (const Case& c : cases) {
    std::string fault;
    EXPECT_EQ(read_regular_file(at / c.name, fault, 4096), c.bytes) << c.name;
    EXPECT_EQ(fault, c.fault) << c.name;
  }
}

}  // namespace
}  // namespace kw::runtime
