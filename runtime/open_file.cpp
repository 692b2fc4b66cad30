#include "runtime/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kw::runtime {
namespace {

constexpr char kEndOfFileMark = 0x1A;  // DOS text files may end with Ctrl-Z

/// The run-time error number for a failed system call.
int error_number(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case EACCES:
    case EROFS:
    case EPERM:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    default:
      return kDeviceIoError;
  }
}

RuntimeError system_error(const std::string& name, int err) {
  int number = error_number(err);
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

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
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
      data_(std::move(other.data_)),
      pos_(other.pos_),
      line_(other.line_),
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
  if (fd < 0) throw system_error(file.name_, errno);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw RuntimeError{kFileNotFound, file.name_, 0, "is a directory"};
  }
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      throw system_error(file.name_, err);
    }
    if (n == 0) break;
    file.data_.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (file.mode_ == Mode::kInput)
    file.data_ = file.data_.substr(0, file.data_.find(kEndOfFileMark));
  return file;
}

OpenFile OpenFile::create(std::string name, const std::filesystem::path& path,
                          WriteFaults* faults) {
  OpenFile file(Mode::kOutput, std::move(name), path);
  file.faults_ = faults;
  // A file that may not be written stays as it is, although the directory would allow the
  // rename over it.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    throw system_error(file.name_, errno);
  }
  file.temp_path_ = path.parent_path() / ("." + path.filename().string() + ".new");
  file.fd_ = injected(faults)
                 ? -1
                 : ::open(file.temp_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file.fd_ < 0) {
    int err = errno;
    throw system_error(file.name_, err == ENOENT ? ENOTDIR : err);
  }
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
    throw system_error(name_, err == ENOENT ? EIO : err);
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

void OpenFile::skip_line_end() {
  // CR LF, a lone LF or a lone CR ends a line.
  if (data_[pos_++] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  ++line_;
}

bool OpenFile::at_end() const {
  // Blanks and line ends in front of a field are skipped, so a file holding only them has no
  // field left: a final line end after the last field does not count as data.
  return data_.find_first_not_of(" \r\n", pos_) == std::string::npos;
}

int OpenFile::next_field_line() const {
  int line = line_;
  for (std::size_t i = pos_; i < data_.size() && (data_[i] == ' ' || is_line_end(data_[i])); ++i) {
    if (data_[i] == '\n' || (data_[i] == '\r' && (i + 1 == data_.size() || data_[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

std::string OpenFile::read_field() {
  while (pos_ < data_.size() && (data_[pos_] == ' ' || is_line_end(data_[pos_]))) {
    if (data_[pos_] == ' ') {
      ++pos_;
    } else {
      skip_line_end();
    }
  }
  if (pos_ >= data_.size()) {
    field_line_ = line_;
    throw error(kInputPastEnd, "no field left to read");
  }
  field_line_ = line_;
  std::string field;
  auto ends_field = [&](char c) { return c == ',' || is_line_end(c); };
  if (data_[pos_] == '"') {
    std::size_t close = data_.find_first_of("\"\r\n", ++pos_);
    if (close == std::string::npos) close = data_.size();
    field = data_.substr(pos_, close - pos_);
    pos_ = close;
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
    while (pos_ < data_.size() && !ends_field(data_[pos_])) ++pos_;
  } else {
    std::size_t start = pos_;
    while (pos_ < data_.size() && !ends_field(data_[pos_])) ++pos_;
    field = data_.substr(start, pos_ - start);
    field.erase(field.find_last_not_of(' ') + 1);
  }
  if (pos_ < data_.size()) {
    if (data_[pos_] == ',') {
      ++pos_;
    } else {
      skip_line_end();
    }
  }
  return field;
}

std::string OpenFile::read_line() {
  if (pos_ >= data_.size()) throw error(kInputPastEnd, "no line left to read");
  field_line_ = line_;
  std::size_t start = pos_;
  while (pos_ < data_.size() && !is_line_end(data_[pos_])) ++pos_;
  std::string text = data_.substr(start, pos_ - start);
  if (pos_ < data_.size()) skip_line_end();
  return text;
}

std::string OpenFile::record(long number) const {
  if (number < 1) throw error(kBadRecordNumber, "record " + std::to_string(number));
  std::string text(static_cast<std::size_t>(record_length_), ' ');
  if (number <= record_count() + 1) {
    std::size_t start = static_cast<std::size_t>(number - 1) * record_length_;
    std::string_view stored = std::string_view(data_).substr(start, text.size());
    text.replace(0, stored.size(), stored);
  }
  return text;
}

long OpenFile::record_count() const {
  return static_cast<long>(data_.size() / record_length_);
}

RuntimeError OpenFile::error(int number, std::string message) const {
  return RuntimeError{number, name_, mode_ == Mode::kInput ? field_line_ : 0, std::move(message)};
}

}  // namespace kw::runtime
