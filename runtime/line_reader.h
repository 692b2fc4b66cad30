#pragma once
// Reads a file that may be anything, line by line, in memory that does not grow with the file:
// a journal of a million lines or a file that never ends its line costs a buffer and one line.
// The file is opened as `open_regular_file` opens it (never waiting, refusing what is no regular
// file); a line longer than the bound is passed over whole and reported as such, so that the
// caller can skip and count it or stop at it. A line ends with LF; a CR before the LF is dropped.
//
//   runtime::LineReader in(path);
//   if (!in.opened()) return in.missing() ? empty : fail("cannot read " + path + ": " +
//   in.fault()); std::string line; for (LineReader::Read r; (r = in.next(line)) !=
//   LineReader::Read::kEnd;) {
//     if (r == LineReader::Read::kFailed) return fail("cannot read " + path + ": " + in.fault());
//     if (r == LineReader::Read::kOverlong) return fail(in.at_line(kOverlongLine));
//     ... use `line`, the line `in.line()` of the file ...
//   }

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/field_reader.h"

namespace kw::runtime {

class LineReader {
 public:
  /// Opens `path` for reading; a file that cannot be read leaves `opened()` false and says why.
  explicit LineReader(std::filesystem::path path, std::size_t most_line_bytes = kMostLineBytes);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  enum class Read {
    kLine,      ///< `line` holds the next line, without its line end
    kOverlong,  ///< the next line was longer than the bound: passed over, `line` empty
    kEnd,       ///< no line is left
    kFailed,    ///< the file could not be read on: `fault()` says why
  };
  /// Reads the next line into `line`. A last line without its line end is a line.
  Read next(std::string& line);

  /// Goes on from the first line that begins within the last `bytes` of the file (from its
  /// start when it holds no more); true when lines were passed over. Line numbers count on
  /// from there. Called before the first `next`.
  bool start_near_end(std::size_t bytes);

  bool opened() const { return fd_ >= 0; }
  /// The file does not exist (a file that is there but cannot be read is no missing one).
  bool missing() const { return missing_; }
  /// Why the file could not be opened or read, as one line without the file's name:
  /// "is a directory", "is not a regular file", or the system's cause.
  const std::string& fault() const { return fault_; }
  /// The line (from 1) that `next` read last; 0 before the first.
  long line() const { return line_; }
  /// "PATH:LINE: what", for damage at the line read last.
  std::string at_line(std::string_view what) const;

 private:
  bool fill();
  Read take(std::size_t length, std::size_t next, bool overlong, std::string& line);

  std::filesystem::path path_;
  std::size_t most_line_bytes_;
  int fd_ = -1;
  bool missing_ = false;
  std::string fault_;
  std::string buffer_;
  std::size_t pos_ = 0;
  long line_ = 0;
  bool at_eof_ = false;
};

}  // namespace kw::runtime
