#include "runtime/errors.h"

#include "platform/printable.h"

namespace kw::runtime {

std::string RuntimeError::report(const std::string& program) const {
  std::string text =
      program + ": error " + std::to_string(number) + " (" + error_name(number) + ")";
  if (!file.empty()) {
    text += ": " + file;
    if (line > 0) text += ":" + std::to_string(line);
  }
  if (!message.empty()) text += ": " + message;
  return platform::printable(text);
}

std::string error_name(int number) {
  switch (number) {
    case kIllegalFunctionCall:
      return "illegal function call";
    case kOverflow:
      return "overflow";
    case kTypeMismatch:
      return "type mismatch";
    case kBadFileNumber:
      return "bad file number";
    case kFileNotFound:
      return "file not found";
    case kBadFileMode:
      return "bad file mode";
    case kDeviceIoError:
      return "device I/O error";
    case kDiskFull:
      return "disk full";
    case kInputPastEnd:
      return "input past end";
    case kBadRecordNumber:
      return "bad record number";
    case kBadFileName:
      return "bad file name";
    case kPermissionDenied:
      return "permission denied";
    case kPathAccessError:
      return "path/file access error";
    case kBadData:
      return "bad data";
    default:
      return "unprintable error";
  }
}

}  // namespace kw::runtime
