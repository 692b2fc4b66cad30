#pragma once
// The page format of the lesson section files. A page group is a label line, an unused line,
// the prompt, layout and timing lines with their numbers at fixed character positions, the text
// lines, the message lines of the step's hooks and the line "X999".

#include <span>
#include <string>
#include <string_view>

#include "practice/lessons/lesson_state.h"

namespace kw::practice {

/// What a page sets in the prompt line and status message of the screen layer.
struct PageTexts {
  i16 prompt_row = 0;  ///< 0: the page has no prompt line
  i16 prompt_col = 0;
  i16 prompt_keep = 0;
  i16 marker_mode = 0;
  std::string prompt_text;
  i16 message_row = 0;
  i16 message_col = 0;
  std::string message_text;
  bool operator==(const PageTexts&) const = default;
};

/// A parsed page group.
struct ParsedPage {
  PageTexts texts;
  PageHeader header;
  bool operator==(const ParsedPage&) const = default;
};

/// Where a page group was read, for error reports: group line k stands on file line
/// `file_lines`[k - 1], or `first_line` + k - 1 when the file lines are not given.
struct GroupOrigin {
  std::string file_name;
  int first_line = 1;
  std::span<const int> file_lines = {};  ///< the file line of each group line
};

/// The limits of the page format.
inline constexpr int kMaxPageTextLines = 22;
inline constexpr int kMaxColourEntries = 34;
inline constexpr int kMaxAcceptedKeys = 27;

/// Parses the header of a page group (`group` holds its lines 1..count). A label line without a
/// colon applies the first-character rule to `previous_message_text` once more. A group that
/// breaks the format throws `RuntimeError` 80 naming the file and the line.
ParsedPage parse_page(std::span<const std::string> group, const GroupOrigin& origin,
                      std::string_view previous_message_text);

}  // namespace kw::practice
