#include "runtime/append_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/translation.h"

namespace kw::runtime {
namespace {

constexpr int kLockTries = 200;  // 10 ms apart: a writer holds the lock for one write
constexpr int kCreateTries = 3;  // rounds of "is not there" and "is there now"
constexpr mode_t kNewFileMode = 0644;

/// Why `path` could not be opened for appending (`err`) or was opened and is no regular file.
std::string refusal(const std::filesystem::path& path, int err) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return _("is a symbolic link");
    if (S_ISDIR(st.st_mode)) return _("is a directory");
    if (!S_ISREG(st.st_mode)) return _("is not a regular file");
  }
  return std::strerror(err);
}

/// Writes `bytes` in one write at the end of `fd`, which holds `size` bytes: on a short write
/// what was written is cut back. Empty, or the cause.
std::string write_whole(int fd, std::string_view bytes, off_t size) {
  ssize_t n = 0;
  do {
    n = ::write(fd, bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) return std::strerror(errno);
  if (static_cast<std::size_t>(n) == bytes.size()) return {};
  if (::ftruncate(fd, size) != 0)
    return std::string(_("disk full, and cut back: ")) + std::strerror(errno);
  return _("disk full");
}

bool lock(int fd) {
  for (int tries = 0; tries < kLockTries; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    const timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
  }
  return false;
}

/// Appends to the file `fd` (open for appending), under its lock when `locked`; closes it.
std::string append_open(int fd, std::string_view record, bool locked) {
  struct stat st {};
  std::string cause;
  if (::fstat(fd, &st) != 0) {
    cause = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    cause = S_ISDIR(st.st_mode) ? _("is a directory") : _("is not a regular file");
  } else if (locked && !lock(fd)) {
    cause = _("is held by another program");
  } else if (::fstat(fd, &st) != 0) {
    cause = std::strerror(errno);
  } else {
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
      cause = write_whole(fd, std::string("\n").append(record), st.st_size);
    } else {
      cause = write_whole(fd, record, st.st_size);
    }
  }
  if (::close(fd) != 0 && cause.empty()) cause = std::strerror(errno);
  return cause;
}

/// Where the file does not exist: writes `bytes` into a new file beside `path` and links it
/// there, so that `path` appears with them whole. False, with `cause` empty, when `path`
/// exists by then; where the file system has no links, `path` is created in place.
bool create_with(const std::filesystem::path& path, std::string_view bytes, bool locked,
                 std::string& cause) {
  std::filesystem::path temp;
  int fd = -1;
  for (int n = 0; fd < 0 && n < 100; ++n) {
    temp = path.parent_path() / ("." + path.filename().string() + ".new-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(n));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    cause = std::strerror(errno);
    return true;
  }
  cause = write_whole(fd, bytes, 0);
  if (::close(fd) != 0 && cause.empty()) cause = std::strerror(errno);
  bool done = true;
  if (cause.empty() && ::link(temp.c_str(), path.c_str()) != 0) {
    if (errno == EEXIST) {
      done = false;
    } else {
      // No links here (some file systems have none): the file is made in place.
      const int in_place =
          ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 kNewFileMode);
      if (in_place < 0) {
        done = errno != EEXIST;
        if (done) cause = refusal(path, errno);
      } else {
        cause = append_open(in_place, bytes, locked);
      }
    }
  }
  ::unlink(temp.c_str());
  return done;
}

}  // namespace

std::string append_to_file(const std::filesystem::path& path, std::string_view record,
                           std::string_view header, AppendRules rules) {
  if (rules.make_directories) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return ec.message();
  }
  for (int round = 0; round < kCreateTries; ++round) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return append_open(fd, record, rules.lock);
    if (errno != ENOENT) return refusal(path, errno);
    std::string cause;
    if (create_with(path, std::string(header).append(record), rules.lock, cause)) return cause;
  }
  return _("is made and removed again by another program");
}

}  // namespace kw::runtime
