#include "tools/course_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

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
  const std::string file = path.filename().string();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) {
    faults.add_file(file, "cannot be read: " + error.message());
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    faults.add_file(file, "is not a plain file");
    return std::nullopt;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  std::string bytes;
  char buffer[8192];
  ssize_t n = fd < 0 ? -1 : 0;
  while (fd >= 0 && ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))) {
    if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  }
  const int failure = n < 0 ? errno : 0;
  if (fd >= 0) ::close(fd);
  if (failure != 0) {
    faults.add_file(file, std::string("cannot be read: ") + std::strerror(failure));
    return std::nullopt;
  }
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
