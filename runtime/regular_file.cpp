/*
 * Opens a path, checks the type on the open descriptor, and reads the bytes up to a limit.
 * Checking the descriptor rather than the path means that the file examined is the file read.
 * `read_regular_file` relies on `mode` to tell a wrong type from a system error, whose cause is in
 * `errno`.
 */
#include "runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/translation.h"

namespace kw::runtime {

int open_regular_file(const std::filesystem::path& path, mode_t& mode) {
  mode = 0;
  // Opened without waiting, then looked at: what is not a regular file is never read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    ::close(fd);
    // If `fstat` itself failed, `st` is still zeroed, so `mode` stays 0 and the caller goes by the
    // restored `errno`.
    mode = st.st_mode & S_IFMT;
    errno = err;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

// "16 MiB", "4 KiB" or "100 bytes".
std::string size_text(std::size_t bytes) {
  // Only exact multiples are shortened: 4096 gives "4 KiB", 1536 stays "1536 bytes".
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
  }
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::string& fault,
                                             std::size_t most) {
  const auto cannot_read = [&](int err) {
    fault = std::string(_("cannot be read: ")) + std::strerror(err);
    return std::nullopt;
  };
  mode_t mode = 0;
  const int fd = open_regular_file(path, mode);
  if (fd < 0 && mode != 0) {
    fault = _("is not a plain file");
    return std::nullopt;
  }
  if (fd < 0) return cannot_read(errno);
  std::string bytes;
  char buffer[8192];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    // An interrupted read brought no bytes and is simply tried again.
    if (n <= 0) continue;
    if (bytes.size() + static_cast<std::size_t>(n) > most) {
      ::close(fd);
      fault = platform::printed(_("is larger than %s"), size_text(most).c_str());
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  // Kept before `close`, which may change `errno`.
  const int failure = n < 0 ? errno : 0;
  ::close(fd);
  if (failure != 0) return cannot_read(failure);
  return bytes;
}

}  // namespace kw::runtime
