#pragma once
// The screen operations of `setup`. Positioning, the cursor shape, the video mode, hiding the
// cursor and the ANSI colour texts are the screen layer's own; printing, clearing and the colour
// code of machine type 5 follow `setup`'s rules (its clear fills with `clear_colour`, its
// attribute splitting knows blinking). Each operation runs under its own statement number.

#include <string_view>

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// Splits `text_attr` into `fg_colour` and `bg_colour` (0..7), `reverse_flag` and `blink_flag`;
/// nothing changes when `text_attr` is the attribute split last.
void split_attribute(SetupScreen& s);
/// The attribute code that machine type 5 prints `text_attr` with, after `split_attribute`:
/// the colour number in bits 0 to 2, bit 3 always set, bit 4 reverse video, bit 6 blinking.
/// Maps `fg_colour` as the video service of type 5 shows it.
i16 alt_colour_code(SetupScreen& s);

/// Prints `print_text` at the cursor in `text_attr`.
void screen_print(runtime::Runtime& rt, SetupState& st);
/// Clears the whole screen (in `clear_colour` on machine types 1 to 3).
void screen_clear(runtime::Runtime& rt, SetupState& st);
/// Moves the cursor to (`screen_row`, `screen_col`).
void screen_locate(runtime::Runtime& rt, SetupState& st);
/// Applies (`cursor_top`, `cursor_bottom`).
void screen_cursor_shape(runtime::Runtime& rt, SetupState& st);
/// Applies `video_mode`.
void screen_set_mode(runtime::Runtime& rt, SetupState& st);
/// Hides the cursor.
void screen_cursor_off(runtime::Runtime& rt, SetupState& st);

/// Prints `text` in attribute `attr`.
void print_in(runtime::Runtime& rt, SetupState& st, std::string_view text, i16 attr);
/// Moves the cursor to `row`, `col`.
void cursor_to(runtime::Runtime& rt, SetupState& st, i16 row, i16 col);
/// Clears the screen with `colour`.
void clear_with(runtime::Runtime& rt, SetupState& st, i16 colour);
/// Sets the visible cursor shape 6 to 7.
void cursor_visible(runtime::Runtime& rt, SetupState& st);

}  // namespace kw::setup
