#pragma once
// Opening and reading files that may be anything: only a regular file is read, and nothing
// ever waits (a FIFO or a device under a file's name is refused, not read).

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace kw::runtime {

/// `path` opened for reading, without waiting: the descriptor, blocking from then on. -1 when
/// it cannot be opened (`errno` set, `mode` 0) or is no regular file (`mode` its type).
int open_regular_file(const std::filesystem::path& path, mode_t& mode);

/// The most bytes `read_regular_file` reads unless told otherwise: more than any course file.
inline constexpr std::size_t kMostRegularFileBytes = 16 * 1024 * 1024;

/// The bytes of `path`; nothing when it is no regular file ("is not a plain file" in `fault`),
/// holds more than `most` bytes ("is larger than 16 MiB", say) or cannot be read ("cannot be
/// read: " and the system's cause). Memory never grows past `most`, however long the file.
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::string& fault,
                                             std::size_t most = kMostRegularFileBytes);

}  // namespace kw::runtime
