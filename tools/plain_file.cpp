/*
 * Reads a whole regular file through one descriptor: the kind is checked with fstat on the opened
 * file itself, not on its path, before any byte is read.
 */
#include "tools/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kw::tools {

std::optional<std::string> read_plain_file(const std::filesystem::path& path, std::string& fault) {
  const auto cannot_read = [&](int err) {
    fault = std::string("cannot be read: ") + std::strerror(err);
    return std::nullopt;
  };
  // Opened without waiting, then looked at: what is not a regular file is never read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return cannot_read(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fault = "is not a plain file";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[8192];
  ssize_t n = 0;
  // A read interrupted by a signal returns -1 with EINTR and is tried again; 0 is the end of the
  // file.
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  }
  // Saved before close, which may change errno.
  const int failure = n < 0 ? errno : 0;
  ::close(fd);
  if (failure != 0) return cannot_read(failure);
  return bytes;
}

}  // namespace kw::tools
