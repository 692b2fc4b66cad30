/*
 * Reads a list of text fields up to its end mark and checks the ones that the title screen shows.
 * The reader leaves the mark in the list as its last element, so the check stops at the mark
 * instead of measuring it as text.
 */
#include "formats/text_lines.h"

#include <algorithm>

#include "platform/translation.h"
#include "runtime/errors.h"

namespace kw::formats {

std::vector<runtime::Field> read_text_lines(runtime::FileTable& files, int number) {
  std::vector<runtime::Field> lines;
  while (!files.at_end(number)) {
    // Tested before the next read, so a mark in the 30th field still ends the list normally; only
    // a 31st field gets here, and the error carries its line.
    if (static_cast<int>(lines.size()) == kMaxTextLines) {
      throw runtime::RuntimeError{
          runtime::kBadData, files.name(number), files.line_number(number),
          platform::printed(_("the end mark \"%s\" is missing: it must be one of the first %d "
                              "lines"),
                            kTextEndMark, kMaxTextLines)};
    }
    // Taken before the read, which moves the file on past the field.
    const int line = files.line_number(number);
    lines.push_back({files.read_text(number), line});
    if (lines.back().text == kTextEndMark) break;
  }
  return lines;
}

std::string end_mark_line() {
  return field_line({kTextEndMark});
}

FormatFaults closing_lines_faults(const std::vector<runtime::Field>& lines, int end_line) {
  FormatFaults faults;
  const int count = static_cast<int>(lines.size());
  // The numbers count from 1, as on the screen, and the smaller bound keeps a short list from
  // being read past its end.
  for (int k = 5; k <= std::min(count, 8); ++k) {
    const runtime::Field& field = lines[k - 1];
    if (field.text == kTextEndMark) break;
    check_fits(faults, field.line, platform::printed(_("line %d"), k), k == 8 ? 24 : 11,
               k == 8 ? 4 : 1, static_cast<long>(field.text.size()));
  }
  if (count < 8) {
    faults.push_back(
        {end_line, platform::printed(ngettext("has %d line; the title screen shows lines 5 to 8",
                                              "has %d lines; the title screen shows lines 5 to 8",
                                              static_cast<unsigned long>(count)),
                                     count)});
  }
  return faults;
}

}  // namespace kw::formats
