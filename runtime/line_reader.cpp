#include "runtime/line_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/translation.h"
#include "runtime/regular_file.h"

namespace kw::runtime {
namespace {

constexpr std::size_t kReadBytes = 64 * 1024;

}  // namespace

LineReader::LineReader(std::filesystem::path path, std::size_t most_line_bytes)
    : path_(std::move(path)), most_line_bytes_(most_line_bytes) {
  mode_t mode = 0;
  fd_ = open_regular_file(path_, mode);
  if (fd_ >= 0) return;
  if (mode == 0) {
    missing_ = errno == ENOENT;
    fault_ = std::strerror(errno);
  } else {
    fault_ = S_ISDIR(mode) ? _("is a directory") : _("is not a regular file");
  }
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Reads more of the file into the buffer, dropping what was passed; false at the end of the
// file or on a failure (`fault_` set).
bool LineReader::fill() {
  if (at_eof_ || fd_ < 0) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  const std::size_t had = buffer_.size();
  buffer_.resize(had + kReadBytes);
  ssize_t n = 0;
  do {
    n = ::read(fd_, buffer_.data() + had, kReadBytes);
  } while (n < 0 && errno == EINTR);
  buffer_.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
  if (n < 0) fault_ = std::strerror(errno);
  if (n <= 0) at_eof_ = true;
  return n > 0;
}

LineReader::Read LineReader::take(std::size_t length, std::size_t next, bool overlong,
                                  std::string& line) {
  ++line_;
  if (!overlong && length <= most_line_bytes_ + 1) {
    line.assign(buffer_, pos_, length);
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  overlong = overlong || line.size() > most_line_bytes_ || length > most_line_bytes_ + 1;
  if (overlong) line.clear();
  pos_ = next;
  return overlong ? Read::kOverlong : Read::kLine;
}

LineReader::Read LineReader::next(std::string& line) {
  line.clear();
  if (fd_ < 0) return Read::kFailed;
  bool overlong = false;     // the line passed the bound, and what it held was let go
  std::size_t searched = 0;  // bytes from `pos_` on known to hold no line end
  for (;;) {
    const std::size_t end = buffer_.find('\n', pos_ + searched);
    if (end != std::string::npos) return take(end - pos_, end + 1, overlong, line);
    searched = buffer_.size() - pos_;
    if (searched > most_line_bytes_ + 1) {  // a CR LF may end a line of the bound's length
      overlong = true;
      pos_ = buffer_.size();
      searched = 0;
    }
    if (!fill()) break;
  }
  if (!fault_.empty()) return Read::kFailed;
  if (pos_ == buffer_.size() && !overlong) return Read::kEnd;
  return take(buffer_.size() - pos_, buffer_.size(), overlong, line);
}

bool LineReader::start_near_end(std::size_t bytes) {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || static_cast<std::size_t>(st.st_size) <= bytes)
    return false;
  // From the byte before the last `bytes`: a line end there means a line begins with them.
  if (::lseek(fd_, st.st_size - static_cast<off_t>(bytes) - 1, SEEK_SET) < 0) return false;
  buffer_.clear();
  pos_ = 0;
  at_eof_ = false;
  std::string passed;
  const std::size_t bound = most_line_bytes_;
  most_line_bytes_ = bytes + 1;  // the part passed over is never reported as overlong
  next(passed);
  most_line_bytes_ = bound;
  line_ = 0;
  return true;
}

std::string LineReader::at_line(std::string_view what) const {
  return path_.string() + ":" + std::to_string(line_) + ": " + std::string(what);
}

}  // namespace kw::runtime
