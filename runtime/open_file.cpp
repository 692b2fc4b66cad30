#include "runtime/open_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "runtime/regular_file.h"

namespace kw::runtime {
namespace {

/// Whether a failed system call was reading or writing a file.
enum class Use { kReading, kWriting };

/// The run-time error number for a failed system call. Only writing is refused as a
/// write-protected disk: a file that may not be read is a file access error.
int error_number(int err, Use use) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case EACCES:
    case EROFS:
    case EPERM:
      return use == Use::kWriting ? kPermissionDenied : kPathAccessError;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case ENAMETOOLONG:
      return kBadFileName;
    default:
      return kDeviceIoError;
  }
}

RuntimeError system_error(const std::string& name, int err, Use use) {
  int number = error_number(err, use);
  return RuntimeError{number, name, 0, number == kFileNotFound ? "" : std::strerror(err)};
}

// True when `faults` is armed and the call it counts now is the one to fail.
bool injected(WriteFaults* faults) {
  return faults != nullptr && faults->fails();
}

bool write_all(int fd, std::string_view bytes, WriteFaults* faults) {
  const std::size_t most =
      faults && faults->fault.write_size > 0 ? faults->fault.write_size : bytes.size();
  while (!bytes.empty()) {
    ssize_t n = injected(faults) ? -1 : ::write(fd, bytes.data(), std::min(bytes.size(), most));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

constexpr std::size_t kMostFileBytes = 16 * 1024 * 1024;  // a whole file
constexpr int kMostLinks = 40;                            // as the system follows them
constexpr char kTempPrefix[] = ".kw-saving-";  // new versions being written: ".kw-saving-NAME."
constexpr char kEndOfFileMark = 0x1A;

RuntimeError not_a_file(const std::string& name, mode_t mode) {
  return RuntimeError{kPathAccessError, name, 0,
                      S_ISDIR(mode) ? "is a directory" : "is not a regular file"};
}

// The file a save replaces: `path` itself or, where it is a symbolic link, the file the links
// lead to.
std::filesystem::path link_target(const std::string& name, std::filesystem::path path) {
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) throw system_error(name, ec.value(), Use::kWriting);
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  throw RuntimeError{kDeviceIoError, name, 0, "too many symbolic links"};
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
// killed left behind. A save in progress holds a lock on its new version.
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

// Creates the new version of `target` beside it under a name no one else can have chosen or
// planted (an exclusive create, which follows no link), locked while the save runs. -1, with
// `errno` set, on failure.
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

}  // namespace

RuntimeError write_failure(const std::string& name, int err, const std::string& what) {
  RuntimeError e = system_error(name, err, Use::kWriting);
  if (!what.empty()) e.message = what + ": " + std::strerror(err);
  return e;
}

bool WriteFaults::fails() {
  if (++steps != fault.at_step) return false;
  errno = fault.error;
  return true;
}

OpenFile::OpenFile(Mode mode, std::string name, std::filesystem::path path)
    : mode_(mode), name_(std::move(name)), path_(std::move(path)) {}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : mode_(other.mode_),
      name_(std::move(other.name_)),
      path_(std::move(other.path_)),
      reader_(std::move(other.reader_)),
      records_(std::move(other.records_)),
      field_line_(other.field_line_),
      record_length_(other.record_length_),
      pending_(std::move(other.pending_)),
      temp_path_(std::move(other.temp_path_)),
      fd_(std::exchange(other.fd_, -1)),
      faults_(other.faults_) {}

OpenFile::~OpenFile() {
  discard();
}

OpenFile OpenFile::read(std::string name, const std::filesystem::path& path, int record_length) {
  OpenFile file(record_length > 0 ? Mode::kRandom : Mode::kInput, std::move(name), path);
  file.record_length_ = record_length;
  // A FIFO or a device under a course file's name cannot block the program.
  mode_t mode = 0;
  const int fd = open_regular_file(path, mode);
  if (fd < 0 && mode != 0) throw not_a_file(file.name_, mode);
  if (fd < 0) throw system_error(file.name_, errno, Use::kReading);
  // No file so large that memory would run out on one that never ends; a text file is read up
  // to its end-of-file mark only.
  std::string data;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      throw system_error(file.name_, err, Use::kReading);
    }
    if (n == 0) break;
    if (data.size() + static_cast<std::size_t>(n) > kMostFileBytes) {
      ::close(fd);
      throw RuntimeError{kBadData, file.name_, 0, "larger than 16 MiB"};
    }
    data.append(buffer, static_cast<std::size_t>(n));
    if (file.mode_ == Mode::kInput &&
        std::string_view(buffer, static_cast<std::size_t>(n)).find(kEndOfFileMark) !=
            std::string_view::npos) {
      break;
    }
  }
  ::close(fd);
  if (file.mode_ == Mode::kInput) {
    if (const std::optional<int> line = overlong_line(data)) {
      throw RuntimeError{kBadData, file.name_, *line, kOverlongLine};
    }
    file.reader_ = FieldReader(std::move(data));
  } else {
    file.records_ = std::move(data);
  }
  return file;
}

OpenFile OpenFile::create(std::string name, const std::filesystem::path& path,
                          WriteFaults* faults) {
  // Where the name is a symbolic link, the file it leads to is replaced and the link stays.
  std::filesystem::path target = link_target(name, path);
  OpenFile file(Mode::kOutput, std::move(name), std::move(target));
  file.faults_ = faults;
  struct stat st {};
  const bool exists = ::stat(file.path_.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) throw not_a_file(file.name_, st.st_mode);
  // A file that may not be written stays as it is, although the directory would allow the
  // rename over it.
  if (exists && ::access(file.path_.c_str(), W_OK) != 0) {
    throw system_error(file.name_, errno, Use::kWriting);
  }
  remove_leftovers(file.path_);
  file.fd_ = injected(faults) ? -1 : create_temp(file.path_, file.temp_path_);
  if (file.fd_ < 0 && errno == ENOENT) {
    throw RuntimeError{kDeviceIoError, file.name_, 0, "the directory does not exist"};
  }
  if (file.fd_ < 0) throw system_error(file.name_, errno, Use::kWriting);
  ::fchmod(file.fd_, exists ? st.st_mode & 07777 : new_file_mode());
  return file;
}

void OpenFile::commit() {
  int fd = std::exchange(fd_, -1);
  // A second descriptor keeps the lock that marks the new version as in use until it has its
  // final name, so that no other save takes it for a leftover between the close and the rename.
  const int held = ::dup(fd);
  int err = 0;
  if (!write_all(fd, pending_, faults_) || injected(faults_) || ::fsync(fd) != 0) err = errno;
  if (err == 0) {
    const bool closed = ::close(fd) == 0;  // the file is closed even when a failure is injected
    if (injected(faults_) || !closed) err = errno;
  } else {
    ::close(fd);
  }
  if (err == 0 && (injected(faults_) || std::rename(temp_path_.c_str(), path_.c_str()) != 0)) {
    err = errno;
  }
  if (err != 0) ::unlink(temp_path_.c_str());
  if (held >= 0) ::close(held);
  if (err != 0) {
    temp_path_.clear();
    throw system_error(name_, err == ENOENT ? EIO : err, Use::kWriting);
  }
  temp_path_.clear();
  // The rename itself lasts once the directory is synced; a directory that cannot be synced
  // still holds the complete new file.
  int dir = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void OpenFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
}

bool OpenFile::at_end() const {
  return reader_.at_end();
}

int OpenFile::next_field_line() const {
  return reader_.next_field_line();
}

std::string OpenFile::read_field() {
  std::optional<Field> field = reader_.next();
  field_line_ = field ? field->line : reader_.line();
  if (!field) throw error(kInputPastEnd, "no field left to read");
  return std::move(field->text);
}

std::string OpenFile::read_line() {
  int line = reader_.line();
  std::optional<std::string> text = reader_.next_line();
  if (!text) throw error(kInputPastEnd, "no line left to read");
  field_line_ = line;
  return std::move(*text);
}

std::string OpenFile::record(long number) const {
  if (number < 1) throw error(kBadRecordNumber, "record " + std::to_string(number));
  std::string text(static_cast<std::size_t>(record_length_), ' ');
  if (number <= record_count() + 1) {
    std::size_t start = static_cast<std::size_t>(number - 1) * record_length_;
    std::string_view stored = std::string_view(records_).substr(start, text.size());
    text.replace(0, stored.size(), stored);
  }
  return text;
}

long OpenFile::record_count() const {
  return static_cast<long>(records_.size() / record_length_);
}

long OpenFile::records_begun() const {
  const auto length = static_cast<std::size_t>(record_length_);
  return static_cast<long>((records_.size() + length - 1) / length);
}

RuntimeError OpenFile::error(int number, std::string message) const {
  return RuntimeError{number, name_, mode_ == Mode::kInput ? field_line_ : 0, std::move(message)};
}

}  // namespace kw::runtime
