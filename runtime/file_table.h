#pragma once
// Files opened by number: sequential input and output with the field reader, and random-access
// files with fixed-length records. Names are resolved case-insensitively in the course
// directory, and first in the user's own directory where there is one: a course installed for
// everyone is never written, and each user's settings live apart from it.
//
// Input files are read whole when opened. A line ends with CR LF, a lone LF or a lone CR; a
// Ctrl-Z (the DOS end-of-file mark) ends a text file. Output lines end with CR LF, as the
// period's files did. Errors are `RuntimeError`s naming the file (and the line of a field).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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

/// True when `name` names a file of one directory: not empty, no "/", not "." or "..".
bool is_plain_file_name(std::string_view name);

class FileTable {
 public:
  static constexpr int kMaxFiles = 15;  ///< file numbers 1..15

  /// Files are read from `user_directory` where it holds them, else from `directory`, and
  /// written to `user_directory` (created when first written); without one, both are
  /// `directory`.
  explicit FileTable(std::filesystem::path directory,
                     std::optional<std::filesystem::path> user_directory = std::nullopt);
  ~FileTable();
  FileTable(FileTable&&) noexcept;
  FileTable& operator=(FileTable&&) noexcept;

  /// The directory files are resolved in.
  const std::filesystem::path& directory() const { return directory_; }
  /// The path of an existing file whose name matches `name` ignoring letter case (in the
  /// user's directory first), or the path `name` would have in the course directory when none
  /// exists.
  std::filesystem::path resolve(std::string_view name) const;

  /// Opens `name` for sequential input under `number`, closing what was open there first.
  /// Error 53 when it does not exist, 64 when it is not a plain file name, 75 when it may not
  /// be read or is no regular file (a FIFO, a device or a directory is never waited on), 80 at
  /// its line when a line is longer than 64 KiB or the file larger than 16 MiB.
  void open_input(int number, std::string_view name);
  /// Opens `name` for sequential output. The text is kept until `close`, which writes it whole
  /// (see `NewVersion`): a failure, a program that stops with an error or a signal that ends it
  /// leaves the old file whole and nothing beside it, and two programs saving at once each
  /// replace the file whole. Where `name` is a symbolic link of the user's own, the file it
  /// leads to is replaced and the link stays; a link of someone else's is replaced by the file.
  /// Signals that end a program wait while the file is open: close it soon. Error 70 when the
  /// file or directory is not writable; at close 61 when the disk is full and 57 for any other
  /// failure. Error 55 when the same file is open for output under another number.
  void open_output(int number, std::string_view name);
  /// Opens `name` as a random-access file of `record_length`-byte records (no line ends), for
  /// reading. Error 53 when it does not exist, 5 for a length outside 1..32767.
  void open_random(int number, std::string_view name, int record_length);

  /// Reads one text field. Blanks and line ends in front of it are skipped, as the period's
  /// readers did (so an empty line is no field: an empty field is written "" or between two
  /// commas). It ends at a comma or a line end; an unquoted field loses its trailing blanks;
  /// a quoted one runs to the closing quote (or the line end), keeps blanks and commas, and the
  /// rest up to the next comma or line end is skipped. Error 62 when the file is at its end.
  std::string read_text(int number);
  /// Reads one numeric field: the value (`val`) of its text, rounded to a 16-bit integer;
  /// error 6 outside -32768..32767.
  std::int16_t read_int(int number);
  /// Reads a whole line, quotes and commas included (the period's LINE INPUT).
  std::string read_line(int number);
  /// True when the next field read would find no data: only blanks and line ends are left, so
  /// a final line end after the last field does not count.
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
  /// The number of records the file reaches into: the whole ones and a short last one, which
  /// `get` reads padded with blanks.
  long records_begun(int number) const;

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
  std::optional<std::filesystem::path> user_directory_;
  std::map<int, std::unique_ptr<OpenFile>> open_;
  std::unique_ptr<WriteFaults> faults_;  ///< armed by `arm_write_fault`
};

}  // namespace kw::runtime
