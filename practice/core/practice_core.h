#pragma once
// Everything the parts of `practice` share: the screen and keyboard layer's state (with the
// run-time and the shared block), the texts of the title file, the lines of the last
// `read_lines` and the separator of the panels. The activities add their own state on top of it
// (see practice/CMakeLists.txt for the order of the folders).

#include <array>
#include <string>
#include <string_view>

#include "formats/text_lines.h"
#include "formats/title_file.h"
#include "formats/tutorial_records.h"
#include "platform/int16.h"
#include "screen/io.h"

namespace kw::practice {

/// Most menu items the title file may announce.
inline constexpr int kMaxMenuItems = formats::kMaxMenuItems;
/// Most lines `read_lines` stores, its "X999" line included.
inline constexpr int kMaxTextLines = formats::kMaxTextLines;

/// Separator of a panel record's two texts.
inline constexpr std::string_view kPanelEquals = " = ";

/// One record of the keys or options panel: where it stands and its two texts.
struct PanelRecord {
  i16 row = 0;        ///< row of the record
  i16 col = 0;        ///< column of its left text
  std::string left;   ///< the key or the title
  std::string right;  ///< its explanation
  bool operator==(const PanelRecord&) const = default;
};

/// The program's named state that every part shares. Fields of the screen layer are reached
/// through the base: `p.screen`, `p.colours`, `p.box`, `p.keys`, `p.lines`, `p.delays`,
/// `p.files`, `p.shared`.
struct PracticeCore : screen::Io {
  PracticeCore(runtime::Runtime& runtime, const runtime::SharedBlock& block)
      : screen::Io(runtime, block) {}

  // The title file "SRTKW.DAT".
  std::string index_file_name;  ///< replaces a lesson prompt text that is exactly "P"
  std::string menu_message;     ///< status message when a key selects no menu item
  std::string menu_prompt;      ///< prompt of the main menu
  std::string options_message;  ///< status message when a key is not an option
  i16 menu_count = 0;           ///< menu items 0..15
  std::array<std::string, kMaxMenuItems + 1> menu_names;  ///< (0) title, (1..n) item names
  std::array<std::string, 29> menu_keys;                  ///< (1..n) key labels
  std::array<PanelRecord, 6> keys_panel;     ///< records 0..5: title and key explanations
  std::array<PanelRecord, 7> options_panel;  ///< records 0..6: title and options "1".."6"

  /// Lines of the last `read_lines`, (1..30); element 0 is not used.
  std::array<std::string, kMaxTextLines + 1> text_lines;
  /// The line of the file each of `text_lines` was read from, (1..30), for error reports.
  std::array<int, kMaxTextLines + 1> text_line_numbers = {};
  i16 text_line_count = 0;  ///< lines the last `read_lines` stored
  /// First record in "LTTEXT.DAT" of each tutorial page (1..25); 0 = a page without records.
  std::array<i16, formats::kPageItemStart.size() + 1> tutorial_page_start = {};
  /// The tutorial's three files are open and its index is loaded; `activity_start` clears it,
  /// so each entry to the tutorial opens and reads them again.
  bool tutorial_files_ready = false;

  i16 pending_result =
      screen::kNothing;    ///< 1 or 5 left by an activity for the main menu to show its panel
  i16 first_activity = 0;  ///< 1 once an activity has started (the first shows no title)
};

}  // namespace kw::practice
