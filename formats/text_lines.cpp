#include "formats/text_lines.h"

#include "runtime/errors.h"

namespace kw::formats {

std::vector<runtime::Field> read_text_lines(runtime::FileTable& files, int number) {
  std::vector<runtime::Field> lines;
  while (!files.at_end(number)) {
    if (static_cast<int>(lines.size()) == kMaxTextLines) {
      throw runtime::RuntimeError{runtime::kBadData, files.name(number), files.line_number(number),
                                  "the end mark \"X999\" is missing: it must be one of the first " +
                                      std::to_string(kMaxTextLines) + " lines"};
    }
    const int line = files.line_number(number);
    lines.push_back({files.read_text(number), line});
    if (lines.back().text == kTextEndMark) break;
  }
  return lines;
}

}  // namespace kw::formats
