#pragma once
// The page format of the lesson section files. A page group is a label line, an unused line,
// the prompt, layout and timing lines with their numbers at fixed character positions, the text
// lines, the message lines of the step's hooks and the line "X999".

#include <span>
#include <string>
#include <string_view>

#include "formats/header_lines.h"
#include "practice/pages/page_state.h"

namespace kw::practice {

/// What a page sets in the prompt line and status message of the screen layer.
struct PageTexts {
  i16 prompt_row = 0;        ///< row of the prompt line; 0: the page has none
  i16 prompt_col = 0;        ///< column of its marker; the text stands two columns on
  i16 prompt_keep = 0;       ///< 0: blank the prompt row before drawing
  i16 marker_mode = 0;       ///< 1 marker before the prompt, 2 or more before the message
  std::string prompt_text;   ///< the prompt; "P" shows the index file name
  i16 message_row = 0;       ///< row of the status message
  i16 message_col = 0;       ///< column of its marker
  std::string message_text;  ///< from the label line
  bool operator==(const PageTexts&) const = default;
};

/// A parsed page group.
struct ParsedPage {
  PageTexts texts;    ///< for the screen layer's prompt and message state
  PageLayout header;  ///< for the presenter and the hooks
  bool operator==(const ParsedPage&) const = default;
};

/// Where a page group was read, for error reports: group line k stands on file line
/// `file_lines`[k - 1], or `first_line` + k - 1 when the file lines are not given.
struct GroupOrigin {
  std::string file_name;                 ///< the section file
  int first_line = 1;                    ///< the file line of the group's label line
  std::span<const int> file_lines = {};  ///< the file line of each group line
};

/// Parses the header of a page group (`group` holds its lines 1..count). A label line without a
/// colon applies the first-character rule to `previous_message_text` once more. A group that
/// breaks the format throws `RuntimeError` 80 naming the file and the line.
ParsedPage parse_page(std::span<const std::string> group, const GroupOrigin& origin,
                      std::string_view previous_message_text);

}  // namespace kw::practice
