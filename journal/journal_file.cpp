#include "journal/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kw::journal {
namespace {

std::string cannot_write(const std::filesystem::path& path, const std::string& cause) {
  return "cannot write " + path.string() + ": " + cause;
}

// True when the last byte of the open file `fd` of `size` bytes is a line end.
bool ends_with_line_end(int fd, off_t size) {
  char last = '\n';
  return ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

}  // namespace

std::filesystem::path journal_path(const char* xdg_state_home, const char* home) {
  std::filesystem::path base;
  if (xdg_state_home != nullptr && xdg_state_home[0] == '/') {
    base = xdg_state_home;
  } else if (home != nullptr && home[0] == '/') {  // a relative home is no place either
    base = std::filesystem::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return base / "keywise" / "journal.csv";
}

Destination destination_of(const char* xdg_state_home, const char* home, const char* course_name) {
  Destination destination;
  destination.path = journal_path(xdg_state_home, home);
  if (course_name != nullptr && course_name[0] != '\0') destination.course = course_name;
  return destination;
}

std::string append_record(const std::filesystem::path& path, const Record& record) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return cannot_write(path, ec.message());
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return cannot_write(path, std::strerror(errno));
  struct stat st {};
  std::string bytes;
  if (::fstat(fd, &st) == 0 && st.st_size == 0) {
    bytes.assign(kHeader);
    bytes += '\n';
  } else if (!ends_with_line_end(fd, st.st_size)) {
    bytes += '\n';  // the line a writer left unfinished stays apart from this one
  }
  bytes += format_record(record);
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (written < 0) return cannot_write(path, std::strerror(write_errno));
  if (static_cast<std::size_t>(written) != bytes.size()) return cannot_write(path, "disk full");
  if (!closed) return cannot_write(path, std::strerror(errno));
  return {};
}

bool valid_date(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  const auto number = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (date[i] - '0');
    return value;
  };
  const std::chrono::year_month_day day{std::chrono::year{number(0, 4)},
                                        std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                        std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  return day.ok();  // a day of the calendar: no month 13, no 30 February
}

Contents parse_journal(std::string_view text, std::string_view since) {
  Contents contents;
  contents.records.reserve(text.size() / 90);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line == kHeader) continue;
    std::optional<Record> record = parse_record(line);
    if (!record) {
      ++contents.damaged;
    } else if (since.empty() || std::string_view(record->time).substr(0, 10) >= since) {
      contents.records.push_back(std::move(*record));
    }
  }
  return contents;
}

bool read_journal(const std::filesystem::path& path, Contents& contents, std::string& error,
                  std::string_view since) {
  contents = {};
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string text(std::filesystem::file_size(path, ec), '\0');
  if (ec || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    error = "cannot read " + path.string();
    return false;
  }
  contents = parse_journal(text, since);
  return true;
}

}  // namespace kw::journal
