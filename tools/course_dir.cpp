#include "tools/course_dir.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace kw::tools {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<std::string> CourseDir::read(std::string_view name) const {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
    if (!entry.is_regular_file() || !same_name(entry.path().filename().string(), name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
  }
  return std::nullopt;
}

std::optional<std::string> CourseDir::require(std::string_view name, Faults& faults) const {
  auto bytes = read(name);
  if (!bytes) faults.add(std::string(name), 1, "file is missing");
  return bytes;
}

}  // namespace kw::tools
