#pragma once
// Appending records to a file in a user's directory that may be anything. The file is opened
// without following a link and without waiting (a FIFO or a device under its name is refused,
// never written), each record goes in one write, whole or not at all (what a full disk let
// through is cut back), and a header goes with the first record of a file the call creates,
// in the same write: the file appears with both at once, so two first records written together
// never give two headers or a record before the header.
//
//   if (std::string cause = runtime::append_to_file(path, record_line, header); !cause.empty())
//     later_on_stderr("cannot write " + path.string() + ": " + cause);
//
// Nothing is printed here: a program that draws on the terminal keeps the line until the
// terminal is restored.

#include <filesystem>
#include <string>
#include <string_view>

namespace kw::runtime {

/// How a file is appended to.
struct AppendRules {
  /// Make the file's directories where they are missing; else a missing directory is a failure
  /// (a folder that is not there, such as a share not mounted, is not made on the local disk).
  bool make_directories = true;
  /// Writers of one file wait for each other a moment, so no two records mix; without the lock
  /// the caller is the file's one writer (a shared folder, where locks may not work).
  bool lock = true;
};

/// Appends `record` (one or more lines, each ending with LF) to the file at `path`, creating the
/// file, and its directories (see `rules`), where they are missing. A file whose last line has no
/// line end (a writer cut off) gets one first, so that the record stays a line of its own. `header`
/// (empty, or lines ending with LF) goes in front of the record when this call creates the file.
/// Returns an empty text, or the cause of the failure as one line without the file's name
/// ("is a symbolic link", "is not a regular file", "disk full", the system's cause).
std::string append_to_file(const std::filesystem::path& path, std::string_view record,
                           std::string_view header = {}, AppendRules rules = {});

}  // namespace kw::runtime
