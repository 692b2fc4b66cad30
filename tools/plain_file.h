#pragma once
// Reading a whole file of a course, or of its sources, that may be anything: only a regular
// file is read, and nothing ever waits (a FIFO or a device under a course file's name is
// refused, not opened for reading).

#include <filesystem>
#include <optional>
#include <string>

namespace kw::tools {

/// The bytes of `path`; nothing when it is no regular file ("is not a plain file" in `fault`) or
/// cannot be read ("cannot be read: " and the system's cause).
std::optional<std::string> read_plain_file(const std::filesystem::path& path, std::string& fault);

}  // namespace kw::tools
