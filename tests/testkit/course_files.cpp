/*
 * Resolves course directories from paths fixed at compile time and copies the data files of one
 * directory level, throwing at the first file that fails and leaving the earlier copies in place.
 */
#include "tests/testkit/course_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "runtime/regular_file.h"

namespace kw::testkit {

std::filesystem::path shipped_course() {
  return KEYWISE_SHIPPED_COURSE;
}

std::filesystem::path built_course(const std::string& name) {
  return std::filesystem::path(KEYWISE_COURSES_DIR) / name;
}

namespace {

// Copies the regular file `from` to `to`, going on where a signal interrupts a read or a write
// (a fuzzer's timer does, and the library's own copy then fails). False with `errno` set.
bool copy_regular_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  mode_t mode = 0;
  const int in = runtime::open_regular_file(from, mode);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool copied = out >= 0;
  char buffer[65536];
  while (copied) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      copied = n == 0;
      break;
    }
    // A write may take only part of the buffer: with `n` = 65536 and a first `put` of 40000, the
    // next write starts at byte 40000 for the remaining 25536.
    for (ssize_t done = 0; copied && done < n;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (put < 0 && errno == EINTR) continue;
      copied = put > 0;
      done += put;
    }
  }
  // Saved before the closes, which may overwrite the cause of a failed open, read or write.
  const int err = errno;
  ::close(in);
  if (out >= 0 && ::close(out) != 0) copied = false;
  errno = copied ? 0 : err;
  return copied;
}

}  // namespace

void copy_course_files(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    // Subdirectories are passed over too, since only regular files get through: `RAND1` is copied,
    // `cmake_install.cmake` is not.
    if (!entry.is_regular_file() || name.starts_with(".") || name == "Makefile" ||
        name.ends_with(".cmake")) {
      continue;
    }
    if (!copy_regular_file(entry.path(), to / name)) {
      throw std::filesystem::filesystem_error("cannot copy the course file", entry.path(),
                                              to / name,
                                              std::error_code(errno, std::generic_category()));
    }
  }
}

}  // namespace kw::testkit
