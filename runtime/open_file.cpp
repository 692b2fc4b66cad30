/*
 * Loads a course file whole into memory, or queues output text until it replaces the old file.
 * `read` fills either the field reader or the raw record bytes, and the access methods then work
 * without touching the disk. `create` resolves the target and starts a `NewVersion`, `append`
 * gathers text in memory, and `commit` hands it over in one step. Failed system calls pass through
 * `system_error`, which turns `errno` into a run-time error number, with the file's name attached.
 */
#include "runtime/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/translation.h"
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

// A missing file gets no message, since its number already says it; other errors carry the
// system's text. The line is 0 because a system call has no place in the file.
RuntimeError system_error(const std::string& name, int err, Use use) {
  int number = error_number(err, use);
  return RuntimeError{number, name, 0, number == kFileNotFound ? "" : std::strerror(err)};
}

constexpr std::size_t kMostFileBytes = 16 * 1024 * 1024;  // a whole file
constexpr int kMostLinks = 40;                            // as the system follows them
constexpr char kEndOfFileMark = 0x1A;

RuntimeError not_a_file(const std::string& name, mode_t mode) {
  return RuntimeError{kPathAccessError, name, 0,
                      S_ISDIR(mode) ? _("is a directory") : _("is not a regular file")};
}

// The file a save replaces: `path` itself or, where it is a symbolic link of the user's own,
// the file the links lead to (the link stays). A link someone else planted is replaced, never
// followed.
std::filesystem::path own_link_target(const std::string& name, std::filesystem::path path) {
  // A path that does not exist ends the walk too, so a dangling link of the user's own leads to
  // the file to be created. A chain of 40 links is resolved; a 41st ends in the error below.
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || st.st_uid != ::geteuid()) {
      return path;
    }
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) throw system_error(name, ec.value(), Use::kWriting);
    // A relative target counts from the link's own directory: "../c" read from /a/b/link gives
    // /a/b/../c.
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  throw RuntimeError{kDeviceIoError, name, 0, _("too many symbolic links")};
}

}  // namespace

RuntimeError write_failure(const std::string& name, int err, const std::string& what) {
  RuntimeError e = system_error(name, err, Use::kWriting);
  if (!what.empty()) e.message = what + ": " + std::strerror(err);
  return e;
}

OpenFile::OpenFile(Mode mode, std::string name, std::filesystem::path path)
    : mode_(mode), name_(std::move(name)), path_(std::move(path)) {}

// The fields are listed by hand, so a new one must be added here too, or a move would silently
// reset it to its default.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : mode_(other.mode_),
      name_(std::move(other.name_)),
      path_(std::move(other.path_)),
      reader_(std::move(other.reader_)),
      records_(std::move(other.records_)),
      field_line_(other.field_line_),
      record_length_(other.record_length_),
      pending_(std::move(other.pending_)),
      version_(std::move(other.version_)) {}

OpenFile::~OpenFile() = default;

OpenFile OpenFile::read(std::string name, const std::filesystem::path& path, int record_length) {
  OpenFile file(record_length > 0 ? Mode::kRandom : Mode::kInput, std::move(name), path);
  file.record_length_ = record_length;
  // A FIFO or a device under a course file's name cannot block the program.
  mode_t mode = 0;
  const int fd = open_regular_file(path, mode);
  // A non-zero `mode` means the path opened but has the wrong type; only with `mode` 0 does
  // `errno` hold the cause.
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
      // Saved first, because `close` may change `errno`.
      int err = errno;
      ::close(fd);
      throw system_error(file.name_, err, Use::kReading);
    }
    if (n == 0) break;
    // Checked before the append, so `data` never passes the limit; a file of exactly 16 MiB is
    // accepted.
    if (data.size() + static_cast<std::size_t>(n) > kMostFileBytes) {
      ::close(fd);
      throw RuntimeError{kBadData, file.name_, 0, _("larger than 16 MiB")};
    }
    data.append(buffer, static_cast<std::size_t>(n));
    // The buffer that holds the mark is kept whole, so bytes behind the mark may still be in
    // `data`. In random access the same byte is ordinary data and reading goes on.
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
  // Must come before the next line, which moves `name` away.
  std::filesystem::path target = own_link_target(name, path);
  OpenFile file(Mode::kOutput, std::move(name), std::move(target));
  struct stat st {};
  // Unlike `lstat`, this follows links, so a link that leads to a directory or device is refused.
  // A target that does not exist yet passes.
  if (::stat(file.path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    throw not_a_file(file.name_, st.st_mode);
  }
  file.version_ = std::make_unique<NewVersion>(file.path_, faults);
  if (const std::optional<WriteFailure>& failure = file.version_->failure()) {
    // The output file itself need not exist, so ENOENT here is put down to its directory. An error
    // of 0 has no system cause, and the failure's own text is used.
    if (failure->error == ENOENT) {
      throw RuntimeError{kDeviceIoError, file.name_, 0, _("the directory does not exist")};
    }
    if (failure->error == 0) throw RuntimeError{kPathAccessError, file.name_, 0, failure->cause};
    throw system_error(file.name_, failure->error, Use::kWriting);
  }
  return file;
}

void OpenFile::commit() {
  // Taking the version out leaves `version_` empty whatever the outcome, so `commit` can run only
  // once, and only on a file from `create`.
  const std::unique_ptr<NewVersion> version = std::move(version_);
  if (const std::optional<WriteFailure> failure = version->commit(pending_)) {
    const int err = failure->error;
    // ENOENT would be reported as a file not found, without a message, and 0 has no error text;
    // both become an I/O error.
    throw system_error(name_, err == ENOENT || err == 0 ? EIO : err, Use::kWriting);
  }
}

bool OpenFile::at_end() const {
  return reader_.at_end();
}

int OpenFile::next_field_line() const {
  return reader_.next_field_line();
}

std::string OpenFile::read_field() {
  std::optional<Field> field = reader_.next();
  // Set before the throw, because `error` reports this line; with no field left it is where the
  // reader stands.
  field_line_ = field ? field->line : reader_.line();
  if (!field) throw error(kInputPastEnd, _("no field left to read"));
  return std::move(field->text);
}

std::string OpenFile::read_line() {
  // Taken before the read, which moves the reader on.
  int line = reader_.line();
  std::optional<std::string> text = reader_.next_line();
  if (!text) throw error(kInputPastEnd, _("no line left to read"));
  field_line_ = line;
  return std::move(*text);
}

std::string OpenFile::record(long number) const {
  if (number < 1) throw error(kBadRecordNumber, platform::printed(_("record %ld"), number));
  std::string text(static_cast<std::size_t>(record_length_), ' ');
  // This bound keeps `start` within the stored bytes, as `substr` throws beyond them. With length
  // 4 and 10 bytes stored, record 3 starts at 8 and gives 2 bytes and 2 blanks; record 4 is all
  // blanks.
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

// Rounds up where `record_count` rounds down: 10 bytes in records of 4 are 2 whole records but 3
// begun. Both divide by the record length, so they need a file opened for random access.
long OpenFile::records_begun() const {
  const auto length = static_cast<std::size_t>(record_length_);
  return static_cast<long>((records_.size() + length - 1) / length);
}

RuntimeError OpenFile::error(int number, std::string message) const {
  return RuntimeError{number, name_, mode_ == Mode::kInput ? field_line_ : 0, std::move(message)};
}

}  // namespace kw::runtime
