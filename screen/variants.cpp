/*
 * Carries out printing and clearing by switching on the machine type in ScreenState, with a
 * Variant supplying what differs between programs. Type 5 needs two calls in order:
 * split_attribute leaves colours and flags in the state, and alt_colour_code turns them into the
 * code to write. text_attr and last_attr carry over between calls, so an unchanged attribute is
 * not split again.
 */
#include "screen/variants.h"

#include "screenlib/screenlib.h"

namespace kw::screen {
namespace {

// Runs `body` as the step `number` where the program numbers its steps; the number running
// before stands again afterwards.
template <typename Body>
void as_step(const Variant& v, int number, Body&& body) {
  if (v.step == nullptr) {
    body();
    return;
  }
  // An exception that leaves body skips the restore, so the number of the failed step stays in
  // place.
  const int caller = *v.step;
  *v.step = number;
  body();
  *v.step = caller;
}

void erase_console_rows(runtime::Runtime& rt, ScreenState& s, const Variant& v) {
  // This 7 holds only until the first print, which stores row_erase_attr in text_attr.
  s.text_attr = 7;
  hide_cursor(rt, s);
  for (i16 row = 1; row <= 25; ++row) {
    locate(rt, s, row, 1);
    print(rt, s, v, v.row_erase_attr, kBlankLine);
  }
}

}  // namespace

i16 laid_out_type(i16 machine_type, i16 display_flag) {
  if (machine_type == kPlainConsole) return kAnsi;
  if (machine_type == kAltVideo && display_flag != 0) return kAnsi;
  return machine_type;
}

void print(runtime::Runtime& rt, ScreenState& s, const Variant& v, i16 attr,
           std::string_view text) {
  s.text_attr = attr;
  platform::Pc& pc = rt.pc();
  switch (s.machine_type) {
    case kPlainConsole:
      rt.print(text);
      break;
    case kBiosDirect:
      screenlib::direct_write_text(pc, s.text_attr, text);
      break;
    case kBiosText:
      screenlib::bios_write_text(pc, s.text_attr, text);
      break;
    case kAnsi:
      // The replacement comes before the attribute is sent, so text_attr and last_attr both end as
      // 7 and not as attr.
      if (text == v.plain_white_text) s.text_attr = 7;
      send_ansi_attribute(rt, s);
      rt.print(text);
      break;
    case kAltVideo: {
      i16 code = 0;
      as_step(v, v.split_step, [&] { split_attribute(s, v); });
      as_step(v, v.colour_code_step, [&] { code = alt_colour_code(s, v); });
      screenlib::alt_write_text(pc, code, text);
      break;
    }
    default:
      break;
  }
}

void clear_screen(runtime::Runtime& rt, ScreenState& s, const Variant& v) {
  platform::Pc& pc = rt.pc();
  switch (s.machine_type) {
    case kPlainConsole:
      if (v.console_clears_by_rows) {
        erase_console_rows(rt, s, v);
        break;
      }
      [[fallthrough]];
    case kBiosDirect:
    case kBiosText:
      if (s.border_pending != kNoBorderDue) {
        screenlib::bios_border_colour(pc, s.border_pending);
        s.border_pending = kNoBorderDue;
      }
      s.text_attr = v.fill_attr;
      screenlib::direct_write_text(pc, s.text_attr, kFillCommand);
      break;
    case kAnsi:
      // ESC[J erases from the cursor to the end of the screen, so the cursor has to be home first.
      locate(rt, s, 1, 1);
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

void hide_cursor(runtime::Runtime& rt, ScreenState& s) {
  s.cursor_shown = 0;
  screen_cursor_off(rt, s);
}

void split_attribute(ScreenState& s, const Variant& v) {
  // On this return fg_colour still holds what alt_colour_code made of it. That works because its
  // results map to themselves: 3 became 5 and stays 5, black became the default 4 and stays 4.
  if (s.text_attr == s.last_attr) return;
  split_attribute_digits(s);
  if (v.colour_display) {
    // With background_colour 0, attribute 30 (14 on 1) sets the flag, while 7 (background 0) and
    // 112 (foreground 0) do not.
    s.reverse_flag = s.bg_colour != v.background_colour && s.bg_colour != 0 && s.fg_colour != 0;
  } else {
    s.reverse_flag = s.text_attr == 112;
  }
  // 128 itself (black on black, the blink bit alone) does not count as blinking.
  if (v.blink_shown) s.blink_flag = v.colour_display ? s.text_attr > 128 : s.text_attr == 240;
  s.last_attr = s.text_attr;
  s.fg_colour %= 8;
  s.bg_colour %= 8;
}

i16 alt_colour_code(ScreenState& s, const Variant& v) {
  if (!v.colour_display) {
    s.fg_colour = s.text_attr == 0 ? 0 : 7;
  } else if (s.fg_colour == 3) {
    s.fg_colour = 5;
  } else if (s.fg_colour == 0) {
    s.fg_colour = v.black_shown_as;
  }
  // Blinking is decided before reverse video. 72 is 64 + 8; the monochrome 88 adds 16 for reverse,
  // so 240 gives 7 + 88 = 95.
  if (v.blink_shown && s.blink_flag == 1)
    return static_cast<i16>(s.fg_colour + (v.colour_display ? 72 : 88));
  const bool reverse_shown =
      !v.colour_display || (v.colour_reverse_shown && (v.white_reverse_shown || s.fg_colour != 7));
  // On a colour display attribute 7 gives 7 + 8 = 15, and 30 split with the reverse flag set gives
  // 6 + 24 = 30.
  return static_cast<i16>(s.fg_colour + (s.reverse_flag == 1 && reverse_shown ? 24 : 8));
}

}  // namespace kw::screen
