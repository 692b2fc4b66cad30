#pragma once
// The five ways a machine reaches the screen, for every program that draws: `practice`, `setup`
// and the hub. Positioning, the cursor shape and the video mode are the same for all of them
// (screen/screen_state.h); printing, clearing and the colour code of machine type 5 differ a
// little from program to program by design. Each program states its differences once, as a
// `Variant`, and the operations here take it.

#include <string_view>

#include "runtime/runtime.h"
#include "screen/screen_state.h"

namespace kw::screen {

/// How one program's printing and clearing differ from the others'.
struct Variant {
  /// A colour display (`practice`: `display_flag` 0; `setup`: `mono_display` 0).
  bool colour_display = true;
  /// On a colour display, type 5 shows no reverse video for a background of this colour.
  i16 background_colour = 0;
  /// Type 4 prints this text in attribute 7, whatever colour was asked for.
  std::string_view plain_white_text = kBlankLine;
  /// Type 5 gives a blinking attribute its blink bit (`setup`); else blinking is not shown.
  bool blink_shown = false;
  /// The type-5 colour that black text is drawn in on a colour display.
  i16 black_shown_as = 4;
  /// Type 5 shows reverse video on a colour display (`practice`: not in the tutorial).
  bool colour_reverse_shown = true;
  /// ... and for white text too (`setup`: not for white).
  bool white_reverse_shown = true;
  /// Type 1 clears by printing 25 blank rows (`practice`); else it fills display memory as
  /// types 2 and 3 do (`setup`).
  bool console_clears_by_rows = true;
  /// The attribute types 2 and 3 (and 1 when it fills) clear the screen in.
  i16 fill_attr = 0;
  /// The attribute type 1 prints its blank rows in when it clears by rows.
  i16 row_erase_attr = 7;
  /// Where the program numbers the step running now for its error report (`setup`), or null;
  /// type 5 runs the attribute's splitting and its colour code as steps of their own.
  int* step = nullptr;
  int split_step = 0;        ///< the number of the splitting step
  int colour_code_step = 0;  ///< the number of the colour code step
};

/// The machine type that pages which must keep their layout and their bright text on every
/// machine (the hub's) are drawn with. The plain console cannot place a text, and the type-5
/// service shows no bright text, which on a monochrome display leaves nothing to set a title
/// apart: both draw through the ANSI escape texts of type 4, which the console interprets on
/// every machine and which hold every monochrome attribute. The other types draw their own way.
i16 laid_out_type(i16 machine_type, i16 display_flag);

/// Prints `text` at the cursor in `attr` (kept in `text_attr`); the cursor ends after the
/// text. Type 1 prints on along the console and shows no colour.
void print(runtime::Runtime& rt, ScreenState& s, const Variant& v, i16 attr, std::string_view text);
/// Clears the whole screen; types 1 to 3 set a due border first where they fill.
void clear_screen(runtime::Runtime& rt, ScreenState& s, const Variant& v);
/// Hides the cursor: `cursor_shown` 0 and the hidden shape.
void hide_cursor(runtime::Runtime& rt, ScreenState& s);
/// Splits `text_attr` into `fg_colour` and `bg_colour` (0..7), `reverse_flag` and, where
/// blinking is shown, `blink_flag`; nothing when `text_attr` is the attribute split last.
void split_attribute(ScreenState& s, const Variant& v);
/// The type-5 attribute code of the attribute last split: the colour number in bits 0 to 2
/// (adjusting `fg_colour` as the type-5 service numbers its colours), bit 3 always set, bit 4
/// reverse video, bit 6 blinking.
i16 alt_colour_code(ScreenState& s, const Variant& v);

}  // namespace kw::screen
