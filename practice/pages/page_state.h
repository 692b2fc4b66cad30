#pragma once
// The page that is loaded: its header and where it was read. The header values stay in force
// until the next page replaces them, so the hooks that run after a page (and before the next
// one) still read them.

#include <array>
#include <string>
#include <vector>

#include "platform/int16.h"
#include "platform/place.h"
#include "practice/core/practice_core.h"

namespace kw::practice {

/// One colour entry of a page: line `line` drawn with foreground `colour` on the activity's
/// background, or, when `colour` is 0, with the explicit `fg` and `bg` of the entry after it.
struct LineColour {
  i16 line = 0;
  i16 colour = 0;
  i16 fg = 0;
  i16 bg = 0;
  bool operator==(const LineColour&) const = default;
};

/// A pause after text line `line`, `length` wait units long (9 means 3, 0 means none).
struct PausePair {
  i16 line = 0;
  i16 length = 0;
  bool operator==(const PausePair&) const = default;
};

/// The values of a page's layout and timing lines that the presenter and the hooks use, as the
/// lesson driver takes them from the page's header (`formats::HeaderFields`).
struct PageLayout {
  i16 line_count = 0;  ///< n, the number of text lines (at most 22)
  i16 echo_row = 0;    ///< where an accepted key is echoed
  i16 echo_col = 0;
  i16 wait_row = 0;  ///< where the cursor stands while the page waits
  i16 wait_col = 0;
  std::vector<platform::Place1> positions;  ///< where each text line is drawn
  std::vector<LineColour> colours;          ///< in ascending line order
  i16 clear_from_row = 0;  ///< first row blanked after the page; 0 none, above 25 the screen
  i16 clear_to_row = 0;    ///< last row blanked
  i16 echo_mode = 0;       ///< 0 no echo, 1 print the key, other: only move the cursor there
  std::array<PausePair, 4> pauses{};
  i16 show_cursor_flag = 0;        ///< 1: show the cursor at the wait position
  i16 wait_flag = 0;               ///< 1: wait for a key at the end of the page
  std::vector<i16> accepted_keys;  ///< codes that end the wait; empty: any key
  bool operator==(const PageLayout&) const = default;
};

/// The loaded page and where it was read.
struct PageState {
  PageLayout header;         ///< header of the page that is loaded
  i16 message_base = 0;      ///< n + 5: message line k of the page is text line message_base + k
  std::string section_file;  ///< name of the open section file, for error reports
  int group_first_line = 0;  ///< line of the section file the loaded page group starts on
};

/// What the page presenter works on.
struct PagePractice : PracticeCore {
  using PracticeCore::PracticeCore;
  PageState page;  ///< the loaded page
};

}  // namespace kw::practice
