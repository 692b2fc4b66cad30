#pragma once
// Opening and reading files that may be anything: only a regular file is read, and nothing
// ever waits (a FIFO or a device under a file's name is refused, not read).

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace kw::runtime {

/// `path` opened for reading, without waiting: the descriptor, blocking from then on. -1 when
/// it cannot be opened (`errno` set, `mode` 0) or is no regular file (`mode` its type).
int open_regular_file(const std::filesystem::path& path, mode_t& mode);

/// The bytes of `path`; nothing when it is no regular file ("is not a plain file" in `fault`) or
/// cannot be read ("cannot be read: " and the system's cause).
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::string& fault);

}  // namespace kw::runtime
