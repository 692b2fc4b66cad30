/*
 * Joins purpose, process id and test name into one flat name under the temporary directory.
 */
#include "tests/testkit/scratch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace kw::testkit {

std::filesystem::path scratch_path(std::string_view purpose) {
  std::string name = "kw_" + std::string(purpose) + "_" + std::to_string(::getpid());
  // Outside a running test there is no test info, and the name ends with the process id.
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("_") + test->test_suite_name() + "_" + test->name();
  }
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised tests have names such as "Cases/3"
  }
  return std::filesystem::temp_directory_path() / name;
}

}  // namespace kw::testkit
