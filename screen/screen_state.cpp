/*
 * Carries out the basic screen operations by switching on `machine_type`: video services for types
 * 2 and 3, escape texts for type 4 and another video service for type 5. Type 1 and unknown types
 * fall through without output. `ScreenState` is both input and record: callers set fields such as
 * `cursor_top` before a call, and the operations store what they placed or sent.
 */
#include "screen/screen_state.h"

#include "runtime/text.h"
#include "screenlib/screenlib.h"

namespace kw::screen {
namespace {

constexpr char kEsc = '\x1B';

// Type 4 keeps the escape text last sent in `ansi_text`.
void send_ansi(runtime::Runtime& rt, ScreenState& s, std::string text) {
  s.ansi_text = std::move(text);
  screenlib::dos_write_text(rt.pc(), s.ansi_text);
}

std::string digits(i16 value) {
  std::string text = runtime::str(value);
  // Drops the blank that `str` can put in front of a number, which would otherwise end up inside
  // the escape text.
  return text[0] == ' ' ? text.substr(1) : text;
}

}  // namespace

std::string ansi_position(i16 row, i16 col) {
  return std::string(1, kEsc) + "[" + digits(row) + ";" + digits(col) + "H";
}

void locate(runtime::Runtime& rt, ScreenState& s, i16 row, i16 col) {
  // Recorded before the switch, so the position is kept even on types where nothing moves.
  s.screen_row = row;
  s.screen_col = col;
  switch (s.machine_type) {
    case kBiosDirect:
    case kBiosText:
      screenlib::bios_set_cursor(rt.pc(), s.screen_row, s.screen_col);
      break;
    case kAnsi:
      send_ansi(rt, s, std::string(1, kEsc) + "[H");
      rt.print_line();  // the console's own output column starts again at 1
      // Sent last, because the line end above may move the cursor off its home position.
      send_ansi(rt, s, ansi_position(s.screen_row, s.screen_col));
      break;
    case kAltVideo:
      screenlib::alt_set_cursor(rt.pc(), s.screen_row, s.screen_col);
      break;
    default:
      break;
  }
}

void screen_cursor_shape(runtime::Runtime& rt, ScreenState& s) {
  switch (s.machine_type) {
    case kBiosDirect:
    case kBiosText:
      screenlib::bios_cursor_shape(rt.pc(), s.cursor_top, s.cursor_bottom);
      break;
    case kAnsi: {
      // Type 4 needs the exact pair (32, 0) to hide the cursor, whereas type 5 below looks at
      // `cursor_top` alone.
      const bool hidden = s.cursor_top == kHiddenCursorTop && s.cursor_bottom == 0;
      send_ansi(rt, s, std::string(1, kEsc) + (hidden ? "[5h" : "[5l"));
      send_ansi(rt, s, std::string(1, kEsc) + (hidden ? "[h" : "[l"));
      break;
    }
    case kAltVideo:
      if (s.cursor_top != kHiddenCursorTop) {  // this service draws a visible cursor full-height
        // The change is written back to the state: a caller that set 6 and 7 finds 0 and 15
        // afterwards.
        s.cursor_top = 0;
        s.cursor_bottom = 15;
      }
      screenlib::alt_cursor_shape(rt.pc(), s.cursor_top, s.cursor_bottom);
      break;
    default:
      break;
  }
}

void screen_set_mode(runtime::Runtime& rt, ScreenState& s) {
  switch (s.machine_type) {
    case kBiosDirect:
    case kBiosText:
      screenlib::bios_set_mode(rt.pc(), s.video_mode);
      break;
    case kAltVideo:
      // Type 5 clears the screen here and does not read `video_mode`.
      screenlib::alt_clear_screen(rt.pc());
      break;
    default:
      break;
  }
}

void screen_cursor_off(runtime::Runtime& rt, ScreenState& s) {
  s.cursor_top = kHiddenCursorTop;
  s.cursor_bottom = 0;
  screen_cursor_shape(rt, s);
}

void send_ansi_attribute(runtime::Runtime& rt, ScreenState& s) {
  if (s.text_attr == s.last_attr) return;
  const char* code = nullptr;
  // A leading 0 in a code resets what was in force, so bright text after reverse video is not
  // reversed.
  switch (s.text_attr) {
    case 0:
      code = "[8m";
      break;
    case 7:
      code = "[0m";
      break;
    case 15:
      code = "[0;1m";
      break;
    case 112:
      code = "[0;7;37m";
      break;
    case 240:
      code = "[5;7;37m";
      break;
    default:
      break;
  }
  // An attribute outside the table has no escape text: nothing is sent, so a print that
  // continues the one before it stays where that one ended.
  if (code) send_ansi(rt, s, std::string(1, kEsc) + code);
  // Recorded even when nothing was sent. After 7, 14, 7 the middle one sends nothing, yet the last
  // 7 differs from 14 and is sent again.
  s.last_attr = s.text_attr;
}

// Takes powers of 2 from 128 down to 1 out of the attribute. For 0x1E (30), 16 goes to the
// background as 1, and 8 + 4 + 2 make the foreground 14. For 240 the background is 15, blink bit
// included. A negative attribute leaves both colours 0.
void split_attribute_digits(ScreenState& s) {
  int rest = s.text_attr;
  s.fg_colour = 0;
  s.bg_colour = 0;
  for (int i = 7; i >= 0; --i) {
    const int power = 1 << i;
    if (rest < power) continue;
    rest -= power;
    if (i >= 4) {
      s.bg_colour = static_cast<i16>(s.bg_colour + (power >> 4));
    } else {
      s.fg_colour = static_cast<i16>(s.fg_colour + power);
    }
  }
}

}  // namespace kw::screen
