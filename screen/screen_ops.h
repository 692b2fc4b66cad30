#pragma once
// The screen operations of `practice` (and of the hub's pages, drawn as the lessons are): the
// screen variants with the program's own differences, and the composite operations built on
// them. Positions, texts and colours are passed to the operations that use them.

#include <string_view>

#include "screen/io.h"
#include "screen/variants.h"

namespace kw::screen {

/// The differences of `practice`'s printing and clearing: blank rows in plain white on type 4,
/// no blinking on type 5 and no reverse video there in the tutorial, type 1 cleared by rows.
Variant practice_variant(const Io& io);

/// Clears the whole screen (types 2 and 3 in the background colour, setting a due border).
void screen_clear(Io& io);
/// Applies the cursor shape (`cursor_top`, `cursor_bottom`).
void screen_cursor_shape(Io& io);
/// Applies `video_mode`.
void screen_set_mode(Io& io);
/// Hides the cursor without changing `cursor_shown`.
void screen_cursor_off(Io& io);
/// Hides the cursor: `cursor_shown` 0.
void hide_cursor(Io& io);
/// Shows the cursor: `cursor_shown` 1, shape (12, 13) on a monochrome adapter, else (6, 7).
void show_cursor(Io& io);
/// Clears the screen to `background_colour` and leaves the cursor at row 1, column 1.
void clear_to_background(Io& io);
/// Clears the screen in the activity colours: normal colour, clear, normal colour again.
void clear_activity_screen(Io& io);

/// Moves the cursor to `row`, `col`.
void locate(Io& io, i16 row, i16 col);
/// Prints `text` in `attr` at the cursor; the cursor ends after the text.
void print(Io& io, i16 attr, std::string_view text);
/// `locate` then `print`.
void print_at(Io& io, i16 row, i16 col, i16 attr, std::string_view text);

}  // namespace kw::screen
