#include "runtime/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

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

}  // namespace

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
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw system_error(file.name_, errno, Use::kReading);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw RuntimeError{kFileNotFound, file.name_, 0, "is a directory"};
  }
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
    data.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (file.mode_ == Mode::kInput) {
    file.reader_ = FieldReader(std::move(data));
  } else {
    file.records_ = std::move(data);
  }
  return file;
}

OpenFile OpenFile::create(std::string name, const std::filesystem::path& path,
                          WriteFaults* faults) {
  OpenFile file(Mode::kOutput, std::move(name), path);
  file.faults_ = faults;
  // A file that may not be written stays as it is, although the directory would allow the
  // rename over it.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    throw system_error(file.name_, errno, Use::kWriting);
  }
  file.temp_path_ = path.parent_path() / ("." + path.filename().string() + ".new");
  file.fd_ = injected(faults)
                 ? -1
                 : ::open(file.temp_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file.fd_ < 0 && errno == ENOENT) {
    throw RuntimeError{kDeviceIoError, file.name_, 0, "the directory does not exist"};
  }
  if (file.fd_ < 0) throw system_error(file.name_, errno, Use::kWriting);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) ::fchmod(file.fd_, st.st_mode & 07777);
  return file;
}

void OpenFile::commit() {
  int fd = std::exchange(fd_, -1);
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
  if (err != 0) {
    ::unlink(temp_path_.c_str());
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

RuntimeError OpenFile::error(int number, std::string message) const {
  return RuntimeError{number, name_, mode_ == Mode::kInput ? field_line_ : 0, std::move(message)};
}

}  // namespace kw::runtime
