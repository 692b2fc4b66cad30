#pragma once
// Files opened by number: sequential input and output with the field reader, and random-access
// files with fixed-length records. Names are resolved case-insensitively in one directory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kw::runtime {

class OpenFile;
struct WriteFaults;

/// A failure of writing, armed by tests. The system calls that write the new version of an
/// output file are counted across the table: its open, each write, the flush to the disk, the
/// close and the rename over the old file. Call number `at_step` fails with `error`.
struct WriteFault {
  int at_step = 0;             ///< 0: nothing fails
  int error = 0;               ///< the errno of the failing call (ENOSPC, EROFS, EIO ...)
  std::size_t write_size = 0;  ///< most bytes one write hands the system; 0: all at once
};

class FileTable {
 public:
  static constexpr int kMaxFiles = 15;  ///< file numbers 1..15

  explicit FileTable(std::filesystem::path directory);
  ~FileTable();
  FileTable(FileTable&&) noexcept;
  FileTable& operator=(FileTable&&) noexcept;

  /// The directory files are resolved in.
  const std::filesystem::path& directory() const { return directory_; }
  /// The path of an existing file whose name matches `name` ignoring letter case, or the path
  /// `name` would have when none exists.
  std::filesystem::path resolve(std::string_view name) const;

  /// Opens `name` for sequential input under `number`, closing what was open there first.
  /// Error 53 when it does not exist.
  void open_input(int number, std::string_view name);
  /// Opens `name` for sequential output. The text is written beside the old file and replaces
  /// it only when `close` completes, so a failure leaves the old file whole. Error 70 when the
  /// directory is not writable, 61 when the disk is full.
  void open_output(int number, std::string_view name);
  /// Opens `name` as a random-access file of `record_length`-byte records (no line ends).
  void open_random(int number, std::string_view name, int record_length);

  /// Reads one text field: it ends at a comma or a line end; an unquoted field loses its
  /// leading blanks (and trailing blanks before the comma or line end), a quoted one keeps
  /// blanks and commas. Error 62 when the file is at its end.
  std::string read_text(int number);
  /// Reads one numeric field (the value of its decimal text, rounded to a 16-bit integer).
  std::int16_t read_int(int number);
  /// Reads a whole line, quotes and commas included (the period's LINE INPUT).
  std::string read_line(int number);
  /// True when no byte is left to read.
  bool at_end(int number) const;
  /// The line of the file the reader stands in (from 1), for error reports: the line the next
  /// field begins on. Errors raised by a read carry the line of the field read.
  int line_number(int number) const;
  /// The name the file was opened with.
  std::string name(int number) const;

  /// Writes text to a sequential output file, as the console prints it (no line end).
  void write(int number, std::string_view text);
  /// Ends the current record of an output file with a line end.
  void write_line(int number, std::string_view text = {});

  /// Reads record `record` (from 1) of a random-access file: exactly the record length;
  /// a record past the end reads as blanks.
  std::string get(int number, long record);
  /// The number of whole records in a random-access file.
  long record_count(int number) const;

  /// Closes the file under `number` (nothing when none is open).
  void close(int number);
  /// Closes every file.
  void close_all();

  /// Arms `fault` for the files opened for output from now on: a test seam, never armed by the
  /// programs.
  void arm_write_fault(const WriteFault& fault);
  /// The system calls of writing counted since `arm_write_fault`.
  int write_steps() const;

 private:
  OpenFile& open_file(int number) const;

  std::filesystem::path directory_;
  std::map<int, std::unique_ptr<OpenFile>> open_;
  std::unique_ptr<WriteFaults> faults_;  ///< armed by `arm_write_fault`
};

}  // namespace kw::runtime
