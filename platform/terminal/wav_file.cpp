#include "platform/terminal/wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace kw::platform {
namespace {

/// The size of the sound that the WAV file `path` holds, when it is a file of this format whose
/// header tells no more than it holds.
std::optional<std::uint32_t> recorded_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string header(kWavHeaderBytes, '\0');
  if (!in.read(header.data(), std::streamsize(header.size()))) return std::nullopt;
  std::uint32_t data = 0;
  for (int i = 3; i >= 0; --i) data = data << 8 | std::uint8_t(header[kWavHeaderBytes - 4 + i]);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || header != wav_header(data) || data % 2 != 0 || size < kWavHeaderBytes + data) {
    return std::nullopt;
  }
  return data;
}

}  // namespace

WavRecord record_wav(const std::string& path, bool append, const std::vector<ToneChange>& changes,
                     std::int64_t end_ms, std::string& cause) {
  // Looked at without waiting before it is read or written: a FIFO opens at once for reading
  // and writing, and is refused.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat st {};
  const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  cause = fd < 0 ? std::strerror(errno) : regular ? "" : "is not a regular file";
  if (fd >= 0) ::close(fd);
  if (!regular) return WavRecord::kFailed;
  const std::optional<std::uint32_t> before = append ? recorded_bytes(path) : std::nullopt;
  const std::uint64_t held = before.value_or(0);
  const auto wanted = std::uint64_t(sample_at(std::max<std::int64_t>(end_ms, 0)));
  const std::uint64_t samples = std::min(wanted, (kWavMostDataBytes - held) / 2);
  const auto data = std::uint32_t(held + 2 * samples);
  std::fstream file;
  if (before) {
    // Whatever a broken write left after the recorded sound goes.
    std::error_code ec;
    std::filesystem::resize_file(path, kWavHeaderBytes + held, ec);
    if (ec) {
      cause = ec.message();
      return WavRecord::kFailed;
    }
    file.open(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(std::streamoff(kWavHeaderBytes + held));
  } else {
    file.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    file << wav_header(0);
  }
  write_samples(file, changes, std::int64_t(samples));
  // The sizes last: until then the file tells only of the sound it held.
  file.seekp(0);
  file << wav_header(data);
  if (!file.flush()) {
    cause = "the file could not be written whole";
    return WavRecord::kFailed;
  }
  return samples < wanted ? WavRecord::kFull : WavRecord::kWritten;
}

}  // namespace kw::platform
