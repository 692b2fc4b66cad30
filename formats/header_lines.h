#pragma once
// The head of a page group, read and written in one place: the label rule of line 1, and the
// prompt, layout and timing lines (group lines 3, 4 and 5), whose numbers stand at fixed
// character positions counted from 1. The lesson driver and the course checker both read pages
// with `decode_header`; the course builder writes them with `encode_header` and `label_line`.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/place.h"

namespace kw::formats {

/// The limits of the page format.
inline constexpr int kMaxPageTextLines = 22;
inline constexpr int kMaxColourEntries = 34;
inline constexpr int kMaxAcceptedKeys = 27;

/// One four-digit colour entry: a line number and a colour value. The pair (line, 0) says that
/// the next entry holds foreground and background explicitly.
struct HeaderColour {
  int line = 0;
  int value = 0;
  auto operator<=>(const HeaderColour&) const = default;
};

/// A pause after a text line, in wait units (9 stands for 3, 0 for none).
struct HeaderPause {
  int after_line = 0;
  int units = 0;
  auto operator<=>(const HeaderPause&) const = default;
};

/// The numbers and the prompt text of the three header lines.
struct HeaderFields {
  // Prompt line (line 3 of the group).
  int prompt_row = 0;   ///< 0 = no prompt line
  int prompt_col = 0;   ///< column of the prompt's marker
  int prompt_keep = 0;  ///< 0 = blank the prompt row first
  int marker_mode = 0;  ///< 1 before the prompt, 2 or more before the status message
  std::string prompt_text;
  // Layout line (line 4).
  int line_count = 0;  ///< text lines of the page
  int message_row = 0, message_col = 0;
  int echo_row = 0, echo_col = 0;
  int wait_row = 0, wait_col = 0;
  std::vector<platform::Place1> positions;  ///< where each text line is drawn
  std::vector<HeaderColour> colours;        ///< as they stand, without the end mark 99
  // Timing line (line 5).
  int clear_from = 0, clear_to = 0;  ///< rows blanked when the page is left
  int echo_mode = 0;                 ///< 0 none, 1 print the key, other: move there
  std::array<HeaderPause, 4> pauses{};
  int show_cursor = 0;             ///< 1 = show the cursor at the wait position
  int wait_flag = 0;               ///< 1 = wait for a key at the end of the page
  std::vector<int> accepted_keys;  ///< character codes; none = any key

  auto operator<=>(const HeaderFields&) const = default;
};

/// What can be wrong in the header lines.
enum class HeaderFault {
  kNotANumber,     ///< a slice holds more than blanks and then digits; it reads as its value
  kShortPrompt,    ///< the prompt line has fewer than 8 characters
  kTextLineCount,  ///< the text line count is outside 0..22
  kNoEndMark,      ///< the colour list runs past the end of the layout line
  kColourCount,    ///< more than 34 colour entries before the end mark
  kShortKeyList,   ///< fewer key codes than their count; the missing ones read as 0
  kAcceptedKeys,   ///< the accepted key count is outside 0..27
};

/// One problem met while reading the header lines.
struct HeaderProblem {
  int line = 0;  ///< the group line it stands on: 3, 4 or 5
  HeaderFault fault = HeaderFault::kNotANumber;
  std::string text;  ///< what is wrong, naming the slice or the count
  auto operator<=>(const HeaderProblem&) const = default;
};

/// The header as the lesson driver reads it, with every problem met, in reading order.
struct DecodedHeader {
  HeaderFields fields;
  std::vector<HeaderProblem> problems;
};

/// Reads the prompt, layout and timing lines. A slice reads as the decimal value of its text
/// (blanks dropped, up to the first character that cannot continue the number); blank or
/// beyond the end of the line it reads as 0. An entry (L, 0) of the colour list always takes
/// the entry after it as its colours, even one whose first two digits are 99.
DecodedHeader decode_header(std::string_view prompt, std::string_view layout,
                            std::string_view timing);

/// The prompt, layout and timing lines of `fields`, in that order. Every number must fit its
/// slice (two digits, one for keep, marker and the flags, three for key codes).
std::array<std::string, 3> encode_header(const HeaderFields& fields);

/// Numbers of `fields` that do not fit their slices, one text each.
std::vector<std::string> unencodable(const HeaderFields& fields);

/// The status message a label gives: empty when it starts with "X", else the label without its
/// first character.
std::string message_of_label(std::string_view label);

/// The status message a label line gives: the rule above applied to the text before the first
/// colon among its first 80 characters. Nothing when there is no colon.
std::optional<std::string> label_message(std::string_view label_line);

/// The label line that gives `message` as the status message; none gives "X:".
std::string label_line(const std::optional<std::string>& message);

}  // namespace kw::formats
