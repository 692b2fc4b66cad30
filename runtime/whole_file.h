#pragma once
// Writing a file whole. Every file Keywise writes in one piece (the settings file, the course
// chosen last, the files `kwcourse build` makes) is written here:
//
//     if (const auto failure = runtime::write_whole_file(path, bytes))
//       report(path.string() + ": " + failure->cause);
//
// or, where the file is begun before its text is known (the file table's output files), with a
// `NewVersion` whose `commit` ends it; files that change together (a built course) are each
// written first and renamed once all are written.
//
// The text goes into a new file beside the old one, under a name no one else can have chosen or
// planted (".kw-saving-NAME.XXXXXX", created exclusively, so it follows no link), is synced to
// the disk and renamed over the old name: a reader sees the old file or the new one, never a
// part, and a failure leaves the old file whole. Nothing is ever written through a link: a
// symbolic link under the name is replaced by the file, what it leads to stays as it was. A name
// held by a directory, a FIFO or a device is never replaced, nor a file that may not be written.
// The new file takes the old one's permissions, or those the user's file creation mask allows.
//
// While a new version exists, the signals that end a program from outside (SIGHUP, SIGINT,
// SIGQUIT, SIGTERM) wait: the new version is removed, or has its final name, before they take
// their course, so none leaves it behind. What a killed save left (SIGKILL, a crash) is removed
// by the next save of the same file: a save in progress holds a lock on its new version.

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/file_table.h"

namespace kw::runtime {

/// The fault armed in a file table and the system calls of writing counted so far: a test seam.
struct WriteFaults {
  WriteFault fault;
  int steps = 0;
  /// Counts one call; true, with `errno` set to the fault's error, when it is the one to fail.
  bool fails();
};

/// Why a file was not written.
struct WriteFailure {
  int error = 0;      ///< the system's error number; 0 when the name holds no regular file
  std::string cause;  ///< in a few words: the system's text, or "is not a regular file"
};

/// Holds back the signals that end a program from outside while it lives.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

class NewVersion {
 public:
  /// Begins the new version of `target`, whose directory must exist; see `failure` for a
  /// begin that failed. `faults`, when given, may fail the system calls of writing it.
  explicit NewVersion(std::filesystem::path target, WriteFaults* faults = nullptr);
  /// Abandons a version not committed: it is removed, and the old file stays.
  ~NewVersion();
  NewVersion(const NewVersion&) = delete;
  NewVersion& operator=(const NewVersion&) = delete;

  /// Why the new version failed (to begin, at first); nothing while it is sound.
  const std::optional<WriteFailure>& failure() const { return failure_; }
  /// Writes `bytes` as the whole of the new version, syncs it and renames it over the target.
  /// Nothing when that succeeded; either way the new version is gone afterwards.
  std::optional<WriteFailure> commit(std::string_view bytes);

  /// The two steps of `commit`, for files that change together (write them all, then rename
  /// them all, so that a failure of any write leaves every old file): `write` puts `bytes` in
  /// the new version and syncs it; `commit` renames it over the target. A failure of either
  /// removes the new version.
  std::optional<WriteFailure> write(std::string_view bytes);
  std::optional<WriteFailure> commit();

 private:
  void abandon();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  int lock_ = -1;  ///< holds the lock from the write until the rename
  WriteFaults* faults_ = nullptr;
  std::optional<WriteFailure> failure_;
  std::optional<EndingSignalsHeld> held_;
};

/// Writes `bytes` as the file `target` whole, as above; nothing when it was written.
std::optional<WriteFailure> write_whole_file(const std::filesystem::path& target,
                                             std::string_view bytes);

/// Writes `bytes` as the file `path` of a scratch directory the program has just made for
/// itself (a course built or checked there, then removed): plainly, created or emptied, with
/// none of the care above, as there is no old file to keep whole; but never through a link.
/// An empty text, or the system's cause of the failure.
std::string write_scratch_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kw::runtime
