#pragma once
// The screen operations of `practice` in their five variants, and the composite operations
// built on them. The usual pattern: set `screen_row` and `screen_col`, `screen_locate`; set
// `text_attr` and `print_text`, `screen_print`.

#include <string_view>

#include "screen/io.h"

namespace kw::screen {

/// Moves the cursor to (`screen_row`, `screen_col`).
void screen_locate(Io& io);
/// Prints `print_text` in `text_attr` at the cursor; the cursor ends after the text.
void screen_print(Io& io);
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

/// Sets `screen_row` and `screen_col` and moves the cursor there.
void locate(Io& io, i16 row, i16 col);
/// Sets `text_attr` and `print_text` and prints at the cursor.
void print(Io& io, i16 attr, std::string_view text);
/// `locate` then `print`.
void print_at(Io& io, i16 row, i16 col, i16 attr, std::string_view text);

}  // namespace kw::screen
