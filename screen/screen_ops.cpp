/*
 * Binds the shared screen operations to one `Io`, handing each its runtime and `ScreenState`, and
 * builds the composite ones on top. Printing and clearing also take the rules from
 * `practice_variant`; positioning and cursor shape do not need them. `clear_to_background` depends
 * on its order: border and working colour first, then the clear, the fill and the cursor home.
 */
#include "screen/screen_ops.h"

#include "screen/colours.h"

namespace kw::screen {

// Built anew for each print or clear, so a change of background, menu choice or normal colour
// takes effect at the next call.
Variant practice_variant(const Io& io) {
  const i16 background = io.shared.background_colour;
  return {.colour_display = io.screen.display_flag == 0,
          .background_colour = background,
          .plain_white_text = kBlankLine,
          .blink_shown = false,
          .black_shown_as = 4,
          .colour_reverse_shown = io.shared.menu_choice != runtime::kTutorial,
          .white_reverse_shown = true,
          .console_clears_by_rows = true,
          .fill_attr = static_cast<i16>(background * 17),  // blank on blank
          .row_erase_attr = io.colours.normal_attr};
}

void screen_clear(Io& io) {
  clear_screen(io.rt, io.screen, practice_variant(io));
}
void screen_cursor_shape(Io& io) {
  screen_cursor_shape(io.rt, io.screen);
}
void screen_set_mode(Io& io) {
  screen_set_mode(io.rt, io.screen);
}
void screen_cursor_off(Io& io) {
  screen_cursor_off(io.rt, io.screen);
}

void hide_cursor(Io& io) {
  hide_cursor(io.rt, io.screen);
}

void show_cursor(Io& io) {
  ScreenState& s = io.screen;
  s.cursor_shown = 1;
  const bool mono_adapter = s.display_flag == 1;
  s.cursor_top = mono_adapter ? 12 : 6;
  s.cursor_bottom = mono_adapter ? 13 : 7;
  screen_cursor_shape(io);
}

void clear_to_background(Io& io) {
  ScreenState& s = io.screen;
  const i16 background = io.shared.background_colour;
  // Must come before `screen_clear`, which is what applies a due border.
  s.border_pending = background;
  // On a monochrome adapter `work_attr` keeps its value and no fill follows the clear.
  if (s.display_flag == 1) {
    screen_clear(io);
    locate(io, 1, 1);
    return;
  }
  // Times 17 puts the colour in both halves of the attribute: background 1 gives 17, or 0x11,
  // which is blank on blank. The value stays in `work_attr` for later drawing.
  s.work_attr = background * 17;
  screen_clear(io);
  print(io, background * 17, "");  // type 4 sends the colour
  locate(io, 1, 1);
  // Type 2 fills the screen once more; the others write code 255 (a blank) at row 1, column 1.
  print(io, s.work_attr, kFillCommand);
  // Needed again because writing code 255 as a character moves the cursor on.
  locate(io, 1, 1);
}

void clear_activity_screen(Io& io) {
  select_normal_colour(io);
  clear_to_background(io);
  select_normal_colour(io);
}

void locate(Io& io, i16 row, i16 col) {
  locate(io.rt, io.screen, row, col);
}

void print(Io& io, i16 attr, std::string_view text) {
  print(io.rt, io.screen, practice_variant(io), attr, text);
}

void print_at(Io& io, i16 row, i16 col, i16 attr, std::string_view text) {
  locate(io, row, col);
  print(io, attr, text);
}

}  // namespace kw::screen
