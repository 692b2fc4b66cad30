#pragma once
// The screen operations of `setup`, through the screen variants with `setup`'s differences: its
// clear fills with the colour it is given on machine types 1 to 3, its type-4 print shows the
// empty text in plain white, and its type-5 colour code knows blinking and draws black as colour
// 6. Each operation runs under its own statement number.

#include <string_view>

#include "runtime/runtime.h"
#include "screen/variants.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// `setup`'s differences, numbering the type-5 steps in `st.statement`.
screen::Variant screen_variant(SetupState& st);

/// Prints `text` at the cursor in attribute `attr`.
void print(runtime::Runtime& rt, SetupState& st, i16 attr, std::string_view text);
/// Moves the cursor to `row`, `col`.
void locate(runtime::Runtime& rt, SetupState& st, i16 row, i16 col);
/// Clears the whole screen, in `colour` on machine types 1 to 3 (kept as `clear_colour`).
void clear(runtime::Runtime& rt, SetupState& st, i16 colour);
/// Applies (`cursor_top`, `cursor_bottom`).
void screen_cursor_shape(runtime::Runtime& rt, SetupState& st);
/// Applies `video_mode`.
void screen_set_mode(runtime::Runtime& rt, SetupState& st);
/// Hides the cursor.
void screen_cursor_off(runtime::Runtime& rt, SetupState& st);
/// Sets the visible cursor shape 6 to 7.
void cursor_visible(runtime::Runtime& rt, SetupState& st);

}  // namespace kw::setup
