#pragma once
// One file open under a number of the file table: its mode, its contents and where the reader
// stands. Private to the file table.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/field_reader.h"
#include "runtime/file_table.h"
#include "runtime/whole_file.h"

namespace kw::runtime {

/// The run-time error of a system call that failed with `err` while file `name` was written
/// (error 70 for a refusal, 61 for a full disk, 57 otherwise), `what` before its cause.
RuntimeError write_failure(const std::string& name, int err, const std::string& what = {});

class OpenFile {
 public:
  enum class Mode { kInput, kOutput, kRandom };

  /// Reads the whole of `path` for input (`record_length` 0) or random access.
  static OpenFile read(std::string name, const std::filesystem::path& path, int record_length);
  /// Starts an output file: the text goes to a new version of `path` (see `NewVersion`),
  /// renamed over it on `commit`; a symbolic link of the user's own is replaced where it leads.
  /// `faults`, when given, may fail the system calls of writing it.
  static OpenFile create(std::string name, const std::filesystem::path& path,
                         WriteFaults* faults = nullptr);

  ~OpenFile();
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&&) = delete;

  Mode mode() const { return mode_; }
  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return path_; }
  /// The line the next field begins on (from 1): the reader's place, for error reports.
  int next_field_line() const;

  /// Sequential input: one field, the value of a whole line, the end test.
  std::string read_field();
  std::string read_line();
  bool at_end() const;

  /// Random access: one record, padded with blanks past the end of the file.
  std::string record(long number) const;
  long record_count() const;
  long records_begun() const;

  /// Output: queue text; `commit` writes it, syncs it and renames it over the old file.
  void append(std::string_view text) { pending_ += text; }
  void commit();

  /// An error about this file, at the line of the last field read.
  RuntimeError error(int number, std::string message) const;

 private:
  OpenFile(Mode mode, std::string name, std::filesystem::path path);

  Mode mode_;
  std::string name_;
  std::filesystem::path path_;
  FieldReader reader_;   ///< sequential input
  std::string records_;  ///< random access
  int field_line_ = 1;
  int record_length_ = 0;
  std::string pending_;
  std::unique_ptr<NewVersion> version_;  ///< output, until `commit`
};

}  // namespace kw::runtime
