#include "runtime/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/translation.h"

namespace kw::runtime {
namespace {

constexpr char kTempPrefix[] = ".kw-saving-";  // new versions being written: ".kw-saving-NAME."

// True when `faults` is armed and the call it counts now is the one to fail.
bool injected(WriteFaults* faults) {
  return faults != nullptr && faults->fails();
}

WriteFailure system_failure(int err) {
  return {err, std::strerror(err)};
}

bool write_all(int fd, std::string_view bytes, WriteFaults* faults) {
  const std::size_t most =
      faults && faults->fault.write_size > 0 ? faults->fault.write_size : bytes.size();
  while (!bytes.empty()) {
    ssize_t n = injected(faults) ? -1 : ::write(fd, bytes.data(), std::min(bytes.size(), most));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string temp_prefix(const std::filesystem::path& target) {
  return kTempPrefix + target.filename().string() + ".";
}

bool same_file(int fd, const std::filesystem::path& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes the new versions of `target` that no save holds any more: what a save that was
// killed left behind.
void remove_leftovers(const std::filesystem::path& target) {
  const std::string prefix = temp_prefix(target);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && same_file(fd, entry.path())) {
      ::unlink(entry.path().c_str());
    }
    ::close(fd);
  }
}

// Creates the new version of `target` beside it, locked while the save runs. -1, with `errno`
// set, on failure.
int create_temp(const std::filesystem::path& target, std::filesystem::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = (target.parent_path() / (temp_prefix(target) + "XXXXXX")).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Another save may have taken it for a leftover in the moment before the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && same_file(fd, name)) {
      temp = name;
      return fd;
    }
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// The mode of a file that did not exist before: what the user's file creation mask allows.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The directory's entries last once it is synced; one that cannot be synced still holds the
// complete new file.
void sync_directory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFaults::fails() {
  if (++steps != fault.at_step) return false;
  errno = fault.error;
  return true;
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&ending, sig);
  pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

NewVersion::NewVersion(std::filesystem::path target, WriteFaults* faults)
    : target_(std::move(target)), faults_(faults) {
  struct stat st {};
  const bool exists = ::lstat(target_.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    failure_ =
        WriteFailure{0, S_ISDIR(st.st_mode) ? _("is a directory") : _("is not a regular file")};
    return;
  }
  // A file that may not be written stays as it is, although the directory would allow the
  // rename over it.
  if (exists && S_ISREG(st.st_mode) && ::access(target_.c_str(), W_OK) != 0) {
    failure_ = system_failure(errno);
    return;
  }
  held_.emplace();
  remove_leftovers(target_);
  fd_ = injected(faults_) ? -1 : create_temp(target_, temp_);
  if (fd_ < 0) {
    failure_ = system_failure(errno);
    held_.reset();
    return;
  }
  ::fchmod(fd_, exists && S_ISREG(st.st_mode) ? st.st_mode & 07777 : new_file_mode());
}

NewVersion::~NewVersion() {
  abandon();
}

void NewVersion::abandon() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (lock_ >= 0) ::close(std::exchange(lock_, -1));
  held_.reset();  // the signals held back meanwhile take their course now
}

std::optional<WriteFailure> NewVersion::write(std::string_view bytes) {
  if (failure_) return failure_;
  if (fd_ < 0) return failure_ = system_failure(EBADF);  // written already
  const int fd = std::exchange(fd_, -1);
  // A second descriptor keeps the lock that marks the new version as in use until it has its
  // final name, so that no other save takes it for a leftover between the close and the rename.
  lock_ = ::dup(fd);
  int err = 0;
  if (!write_all(fd, bytes, faults_) || injected(faults_) || ::fsync(fd) != 0) err = errno;
  if (err == 0) {
    const bool closed = ::close(fd) == 0;  // the file is closed even when a failure is injected
    if (injected(faults_) || !closed) err = errno;
  } else {
    ::close(fd);
  }
  if (err == 0) return std::nullopt;
  abandon();
  return failure_ = system_failure(err);
}

std::optional<WriteFailure> NewVersion::commit() {
  if (failure_) return failure_;
  if (fd_ >= 0 || temp_.empty()) return failure_ = system_failure(EBADF);  // not written
  if (injected(faults_) || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int err = errno;
    abandon();
    return failure_ = system_failure(err);
  }
  temp_.clear();  // it is the target now
  abandon();
  sync_directory(target_.parent_path());
  return std::nullopt;
}

std::optional<WriteFailure> NewVersion::commit(std::string_view bytes) {
  if (const std::optional<WriteFailure> failure = write(bytes)) return failure;
  return commit();
}

std::optional<WriteFailure> write_whole_file(const std::filesystem::path& target,
                                             std::string_view bytes) {
  NewVersion version(target);
  return version.commit(bytes);
}

std::string write_scratch_file(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return std::strerror(errno);
  int failed = write_all(fd, bytes, nullptr) ? 0 : errno;
  if (::close(fd) != 0 && failed == 0) failed = errno;
  return failed == 0 ? std::string() : std::strerror(failed);
}

}  // namespace kw::runtime
