/*
 * Turns a numbered run-time error into one translated line for the user. `report` builds it from
 * the program's name, the number and its usual name, then appends file, line and message where
 * they are present.
 */
#include "runtime/errors.h"

#include "platform/printable.h"
#include "platform/translation.h"

namespace kw::runtime {

std::string RuntimeError::report(const std::string& program) const {
  std::string text = platform::printed(_("%s: error %d (%s)"), program.c_str(), number,
                                       error_name(number).c_str());
  if (!file.empty()) {
    text += ": " + file;
    if (line > 0) text += ":" + std::to_string(line);
  }
  if (!message.empty()) text += ": " + message;
  // Escaping comes last, over the whole text, so control characters in the file name are covered
  // as well as those in the message.
  return platform::printable(text);
}

std::string error_name(int number) {
  switch (number) {
    case kIllegalFunctionCall:
      return _("illegal function call");
    case kOverflow:
      return _("overflow");
    case kTypeMismatch:
      return _("type mismatch");
    case kBadFileNumber:
      return _("bad file number");
    case kFileNotFound:
      return _("file not found");
    case kBadFileMode:
      return _("bad file mode");
    case kDeviceIoError:
      return _("device I/O error");
    case kDiskFull:
      return _("disk full");
    case kInputPastEnd:
      return _("input past end");
    case kBadRecordNumber:
      return _("bad record number");
    case kBadFileName:
      return _("bad file name");
    case kPermissionDenied:
      return _("permission denied");
    case kPathAccessError:
      return _("path/file access error");
    case kBadData:
      return _("bad data");
    default:
      return _("unprintable error");
  }
}

}  // namespace kw::runtime
