#pragma once
// The header of a lesson page: the prompt, layout and timing lines of a page group, whose
// numbers stand at fixed character positions (counted from 1). Encoding and decoding here keep
// the builder and the checker on one layout.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kw::tools {

/// Where one text line of the page is drawn.
struct LinePosition {
  int row = 0;
  int col = 0;
  auto operator<=>(const LinePosition&) const = default;
};

/// One four-digit colour entry: a line number and a colour value. The pair (line, 0) says that
/// the next entry holds foreground and background explicitly.
struct ColourEntry {
  int line = 0;
  int value = 0;
  auto operator<=>(const ColourEntry&) const = default;
};

/// A pause after a text line, in wait units (9 stands for 3, 0 for none).
struct Pause {
  int after_line = 0;
  int units = 0;
  auto operator<=>(const Pause&) const = default;
};

struct PageHeader {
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
  std::vector<LinePosition> positions;  ///< one per text line
  std::vector<ColourEntry> colours;     ///< without the end mark 99
  // Timing line (line 5).
  int clear_from = 0, clear_to = 0;  ///< rows blanked when the page is left
  int echo_mode = 0;                 ///< 0 none, 1 print the key, other: move there
  std::array<Pause, 4> pauses{};
  int show_cursor = 0;             ///< 1 = show the cursor at the wait position
  int wait_flag = 0;               ///< 1 = wait for a key at the end of the page
  std::vector<int> accepted_keys;  ///< character codes; none = any key

  auto operator<=>(const PageHeader&) const = default;
};

/// The prompt, layout and timing lines of `header`, in that order. Every number must fit its
/// slice (two digits, one for keep, marker and the flags, three for key codes).
std::array<std::string, 3> encode_header(const PageHeader& header);

/// Numbers of `header` that do not fit their slices, one text each.
std::vector<std::string> unencodable(const PageHeader& header);

/// Reads the three header lines as the lesson driver does. What the driver would misread (a
/// slice that is not a number, a missing end mark, a key list shorter than its count) goes to
/// `problems`, one text each, naming the header line (3, 4 or 5 of the group).
PageHeader decode_header(const std::array<std::string, 3>& lines,
                         std::vector<std::pair<int, std::string>>& problems);

/// The status message a label line gives: the text before the first colon among its first 80
/// characters, without its first character ("X..." gives the empty text). Nothing when there is
/// no colon.
std::optional<std::string> label_message(const std::string& label_line);

}  // namespace kw::tools
