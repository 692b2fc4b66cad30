#pragma once
// The screen state of a program and the screen operations that `practice` and `setup` share
// word for word: positioning, the cursor shape, the video mode, the ANSI colour texts of machine
// type 4 and the splitting of an attribute into its colour digits. Each program keeps its own
// `ScreenState`; the operations read and write its fields.

#include <string>
#include <string_view>

#include "platform/int16.h"
#include "runtime/runtime.h"

namespace kw::screen {

/// Machine types: how a machine's screen is reached.
enum MachineType : i16 {
  kPlainConsole = 1,  ///< console text output only: no positioning, colours or cursor shape
  kBiosDirect = 2,    ///< video services for the cursor, display memory for text
  kBiosText = 3,      ///< video services for the cursor and for text
  kAnsi = 4,          ///< ANSI escape texts through the operating system's character output
  kAltVideo = 5,      ///< the interrupt-49h video service
};

/// A whole row of blanks; its first n characters erase n columns.
inline constexpr std::string_view kBlankRow =
    "                                                                                ";
static_assert(kBlankRow.size() == 80);
/// Erases a row up to column 79.
inline constexpr std::string_view kBlankLine = kBlankRow.substr(0, 79);
/// The code 255 that fills the screen when written to display memory.
inline constexpr std::string_view kFillCommand = "\xFF";

/// `cursor_top` that hides the cursor.
inline constexpr i16 kHiddenCursorTop = 32;
/// `border_pending` when no border colour is due.
inline constexpr i16 kNoBorderDue = 99;

/// The named screen variables of one program.
struct ScreenState {
  i16 machine_type = 0;  ///< 1..5 as `MachineType`; any other value makes every operation idle
  i16 display_flag = 0;  ///< 0 colour, 1 monochrome adapter, 2 monochrome monitor on colour
  i16 screen_row = 1;    ///< row 1..25 of the cursor, as last placed
  i16 screen_col = 1;    ///< column 1..80 of the cursor, as last placed
  // The attribute last printed or cleared with: what type 4's escape text and type 5's splitting
  // are computed from (they compare it with `last_attr`), and what a clear leaves.
  i16 text_attr = 7;
  i16 work_attr = 0;       ///< the working colour of the activity, which callers draw in
  i16 cursor_top = 0;      ///< first scan line of the cursor; 32 hides it
  i16 cursor_bottom = 0;   ///< last scan line of the cursor
  i16 cursor_shown = 0;    ///< 1 while the cursor is meant to be visible
  i16 video_mode = 0;      ///< mode number for `screen_set_mode`
  i16 border_pending = 0;  ///< border colour the next clear sets; 99 = nothing due
  std::string ansi_text;   ///< escape text being sent (machine type 4)
  i16 last_attr = 0;       ///< attribute last split or last sent as an escape text
  i16 fg_colour = 0;       ///< foreground colour of the attribute last split
  i16 bg_colour = 0;       ///< background colour of the attribute last split
  i16 reverse_flag = 0;    ///< 1 when the attribute last split shows in reverse video
  i16 blink_flag = 0;      ///< 1 when it counts as blinking (only where blinking is shown)
  bool operator==(const ScreenState&) const = default;
};

/// Moves the cursor to `row`, `col` (kept in `screen_row`, `screen_col`).
void locate(runtime::Runtime& rt, ScreenState& s, i16 row, i16 col);
/// Applies the cursor shape (`cursor_top`, `cursor_bottom`).
void screen_cursor_shape(runtime::Runtime& rt, ScreenState& s);
/// Applies `video_mode`.
void screen_set_mode(runtime::Runtime& rt, ScreenState& s);
/// Hides the cursor: shape (32, 0).
void screen_cursor_off(runtime::Runtime& rt, ScreenState& s);
/// Sends the escape text of `text_attr` through the character output, unless it is `last_attr`;
/// an attribute without one (outside 0, 7, 15, 112, 240) sends nothing.
void send_ansi_attribute(runtime::Runtime& rt, ScreenState& s);
/// Sets `fg_colour` and `bg_colour` from the base-2 digits of `text_attr` (0..3 and 4..7),
/// before either program applies its own reverse and blink rules.
void split_attribute_digits(ScreenState& s);

/// The type-4 positioning text for a row and column: ESC "[12;34H".
std::string ansi_position(i16 row, i16 col);

}  // namespace kw::screen
