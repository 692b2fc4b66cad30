#include "platform/terminal/wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/translation.h"

namespace kw::platform {
namespace {

/// Writes `bytes` whole at the descriptor's offset: false when the descriptor took less.
bool write_whole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(std::size_t(wrote));
  }
  return true;
}

/// The size of the sound that the WAV file open as `fd` (of `size` bytes) holds, when it is a
/// file of this format whose header tells no more than it holds.
std::optional<std::uint32_t> recorded_bytes(int fd, std::uint64_t size) {
  std::string header(kWavHeaderBytes, '\0');
  if (::pread(fd, header.data(), header.size(), 0) != ssize_t(header.size())) return std::nullopt;
  std::uint32_t data = 0;
  for (int i = 3; i >= 0; --i) data = data << 8 | std::uint8_t(header[kWavHeaderBytes - 4 + i]);
  if (header != wav_header(data) || data % 2 != 0 || size < kWavHeaderBytes + data) {
    return std::nullopt;
  }
  return data;
}

/// `record_wav` into the regular file open as `fd`, of `size` bytes.
WavRecord record_into(int fd, std::uint64_t size, bool append,
                      const std::vector<ToneChange>& changes, std::int64_t end_ms,
                      std::string& cause) {
  const std::optional<std::uint32_t> before = append ? recorded_bytes(fd, size) : std::nullopt;
  const std::uint64_t held = before.value_or(0);
  const auto wanted = std::uint64_t(sample_at(std::max<std::int64_t>(end_ms, 0)));
  const std::uint64_t samples = std::min(wanted, (kWavMostDataBytes - held) / 2);
  const auto data = std::uint32_t(held + 2 * samples);
  // Whatever a broken write left after the recorded sound goes; a file begun anew is emptied.
  const auto kept = off_t(before ? kWavHeaderBytes + held : 0);
  if (::ftruncate(fd, kept) != 0 || ::lseek(fd, kept, SEEK_SET) != kept) {
    cause = std::strerror(errno);
    return WavRecord::kFailed;
  }
  const ByteSink file = [fd](std::string_view bytes) { return write_whole(fd, bytes); };
  const bool written =
      (before || file(wav_header(0))) && write_samples(file, changes, std::int64_t(samples));
  // The sizes last: until then the file tells only of the sound it held.
  if (!written || ::lseek(fd, 0, SEEK_SET) != 0 || !file(wav_header(data))) {
    cause = _("the file could not be written whole");
    return WavRecord::kFailed;
  }
  return samples < wanted ? WavRecord::kFull : WavRecord::kWritten;
}

}  // namespace

WavRecord record_wav(const std::string& path, bool append, const std::vector<ToneChange>& changes,
                     std::int64_t end_ms, std::string& cause) {
  // Looked at without waiting, and then read and written through the descriptor looked at: a
  // FIFO opens at once for reading and writing, and is refused.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat st {};
  const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  cause = fd < 0 ? std::strerror(errno) : regular ? "" : _("is not a regular file");
  WavRecord result = WavRecord::kFailed;
  if (regular) result = record_into(fd, std::uint64_t(st.st_size), append, changes, end_ms, cause);
  if (fd >= 0 && ::close(fd) != 0 && result != WavRecord::kFailed) {
    cause = std::strerror(errno);
    result = WavRecord::kFailed;
  }
  return result;
}

}  // namespace kw::platform
