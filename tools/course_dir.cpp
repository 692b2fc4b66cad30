#include "tools/course_dir.h"

#include <algorithm>
#include <cctype>

#include "tools/plain_file.h"

namespace kw::tools {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::filesystem::path CourseDir::find(std::string_view name) const {
  std::error_code error;
  std::filesystem::directory_iterator entry(directory_, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (same_name(entry->path().filename().string(), name)) return entry->path();
  }
  return {};
}

bool CourseDir::has(std::string_view name) const {
  return !find(name).empty();
}

std::optional<std::string> CourseDir::read(std::string_view name, Faults& faults) const {
  const std::filesystem::path path = find(name);
  if (path.empty()) return std::nullopt;
  std::string fault;
  std::optional<std::string> bytes = read_plain_file(path, fault);
  if (!bytes) faults.add_file(path.filename().string(), fault);
  return bytes;
}

std::optional<std::string> CourseDir::require(std::string_view name, Faults& faults) const {
  if (!has(name)) {
    faults.add(std::string(name), 1, "file is missing");
    return std::nullopt;
  }
  return read(name, faults);
}

}  // namespace kw::tools
