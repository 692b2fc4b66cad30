#include "screen/screen_ops.h"

#include "screen/boxes.h"
#include "screen/colours.h"
#include "screenlib/screenlib.h"

namespace kw::screen {

void screen_locate(Io& io) {
  screen_locate(io.rt, io.screen);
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

void screen_print(Io& io) {
  ScreenState& s = io.screen;
  platform::Pc& pc = io.rt.pc();
  switch (s.machine_type) {
    case kPlainConsole:
      io.rt.print(s.print_text);
      break;
    case kBiosDirect:
      screenlib::direct_write_text(pc, s.text_attr, s.print_text);
      break;
    case kBiosText:
      screenlib::bios_write_text(pc, s.text_attr, s.print_text);
      break;
    case kAnsi:
      if (s.print_text == kBlankLine) s.text_attr = 7;  // rows are erased in plain white
      send_ansi_attribute(io.rt, s);
      io.rt.print(s.print_text);
      break;
    case kAltVideo: {
      split_attribute(io);
      const i16 code = alt_colour_code(io);
      screenlib::alt_write_text(pc, code, s.print_text);
      break;
    }
    default:
      break;
  }
}

void screen_clear(Io& io) {
  ScreenState& s = io.screen;
  platform::Pc& pc = io.rt.pc();
  switch (s.machine_type) {
    case kPlainConsole:
      s.text_attr = 7;
      erase_rows(io, 1, 25);
      break;
    case kBiosDirect:
    case kBiosText:
      if (s.border_pending != kNoBorderDue) {
        screenlib::bios_border_colour(pc, s.border_pending);
        s.border_pending = kNoBorderDue;
      }
      s.text_attr = io.shared.background_colour * 17;  // blank on blank
      screenlib::direct_write_text(pc, s.text_attr, kFillCommand);
      break;
    case kAnsi:
      s.screen_row = 1;
      s.screen_col = 1;
      screen_locate(io);
      screenlib::dos_write_text(pc, "\x1B[J");
      screenlib::dos_write_text(pc, "\x1B[2J");
      break;
    case kAltVideo:
      screenlib::alt_clear_screen(pc);
      break;
    default:
      break;
  }
}

void hide_cursor(Io& io) {
  io.screen.cursor_shown = 0;
  screen_cursor_off(io);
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
  s.border_pending = background;
  if (s.display_flag == 1) {
    s.print_text = std::string(80, ' ');
    screen_clear(io);
    locate(io, 1, 1);
    return;
  }
  s.work_attr = background * 17;
  screen_clear(io);
  print(io, background * 17, "");  // type 4 sends the colour
  locate(io, 1, 1);
  // Type 2 fills the screen once more; the others write code 255 (a blank) at row 1, column 1.
  print(io, s.work_attr, kFillCommand);
  screen_locate(io);
}

void clear_activity_screen(Io& io) {
  select_normal_colour(io);
  clear_to_background(io);
  select_normal_colour(io);
}

void locate(Io& io, i16 row, i16 col) {
  io.screen.screen_row = row;
  io.screen.screen_col = col;
  screen_locate(io);
}

void print(Io& io, i16 attr, std::string_view text) {
  io.screen.text_attr = attr;
  io.screen.print_text = text;
  screen_print(io);
}

void print_at(Io& io, i16 row, i16 col, i16 attr, std::string_view text) {
  locate(io, row, col);
  print(io, attr, text);
}

}  // namespace kw::screen
