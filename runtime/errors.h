#pragma once
// Numbered run-time errors, as the interpreters of the period numbered them.

#include <string>

namespace kw::runtime {

/// Error numbers the run-time raises.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kTypeMismatch = 13,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,  ///< a file open for output is opened for output again
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kPermissionDenied = 70,  ///< the disk is write-protected or the directory not writable
  kPathAccessError = 75,   ///< a file that may not be read, or is no file to read
  kBadData = 80,           ///< a course or settings file breaks its format (our own number)
};

/// A run-time error. `practice` traps none: its entry reports it and ends with status 1;
/// `setup` traps all of them in its handler.
struct RuntimeError {
  int number = 0;
  std::string file;     ///< the file concerned, empty when none
  int line = 0;         ///< line of that file (from 1), 0 when it does not apply
  std::string message;  ///< what was wrong, in a few words

  /// One line for standard error, such as
  /// "practice: error 53 (file not found): SRTKW.DAT" or
  /// "practice: error 80 (bad data): lsnsec12.dat:4: page has 23 text lines, at most 22".
  /// Control characters that the message quotes from a file are written as \xNN: the line
  /// sends the terminal nothing but text.
  std::string report(const std::string& program) const;
};

/// The usual name of an error number ("file not found").
std::string error_name(int number);

}  // namespace kw::runtime
