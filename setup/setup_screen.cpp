#include "setup/setup_screen.h"

#include <array>

#include "screenlib/screenlib.h"

namespace kw::setup {

namespace {

using screen::kAltVideo;
using screen::kAnsi;
using screen::kBiosDirect;
using screen::kBiosText;
using screen::kNoBorderDue;
using screen::kPlainConsole;

constexpr std::array<int, 5> kVariantSteps = {1, 2, 4, 6, 8};  // types 1..5 after the dispatch
constexpr std::array<int, 5> kClearSteps = {1, 2, 3, 6, 8};

constexpr int kPrintStatement = 6200;
constexpr int kSplitStatement = 6279;
constexpr int kColourCodeStatement = 6289;
constexpr int kLocateStatement = 6300;
constexpr int kShapeStatement = 6400;
constexpr int kModeStatement = 6500;
constexpr int kClearStatement = 6760;
constexpr int kCursorOffStatement = 6794;

// The statement of the variant an operation runs for the machine type: the dispatch number plus
// the variant's step, or the dispatch number alone when the type has no variant.
int variant_statement(int dispatch, const std::array<int, 5>& steps, i16 machine_type) {
  if (machine_type < kPlainConsole || machine_type > kAltVideo) return dispatch;
  return dispatch + steps[machine_type - 1];
}

}  // namespace

void split_attribute(SetupScreen& s) {
  if (s.text_attr == s.last_attr) return;
  screen::split_attribute_digits(s);
  const bool colour = s.mono_display == 0;
  s.reverse_flag =
      (colour && s.bg_colour != 0 && s.fg_colour != 0) || (!colour && s.text_attr == 112);
  // 128 itself (black on black, blink bit alone) does not count as blinking.
  s.blink_flag = (colour && s.text_attr > 128) || (!colour && s.text_attr == 240);
  s.last_attr = s.text_attr;
  s.fg_colour %= 8;
  s.bg_colour %= 8;
}

i16 alt_colour_code(SetupScreen& s) {
  const bool colour = s.mono_display == 0;
  if (!colour) {
    s.fg_colour = s.text_attr == 0 ? 0 : 7;
  } else if (s.fg_colour == 3) {
    s.fg_colour = 5;
  } else if (s.fg_colour == 0) {
    s.fg_colour = 6;
  }
  if (s.blink_flag == 1) return static_cast<i16>(s.fg_colour + (colour ? 72 : 88));
  if (s.reverse_flag == 1 && (!colour || s.fg_colour != 7))
    return static_cast<i16>(s.fg_colour + 24);
  return static_cast<i16>(s.fg_colour + 8);
}

void screen_print(runtime::Runtime& rt, SetupState& st) {
  SetupScreen& s = st.screen;
  at_statement(st, variant_statement(kPrintStatement, kVariantSteps, s.machine_type), [&] {
    switch (s.machine_type) {
      case kPlainConsole:
        rt.print(s.print_text);
        break;
      case kBiosDirect:
        screenlib::direct_write_text(rt.pc(), s.text_attr, s.print_text);
        break;
      case kBiosText:
        screenlib::bios_write_text(rt.pc(), s.text_attr, s.print_text);
        break;
      case kAnsi:
        if (s.print_text.empty()) s.text_attr = 7;
        screen::send_ansi_attribute(rt, s);
        rt.print(s.print_text);
        break;
      case kAltVideo: {
        at_statement(st, kSplitStatement, [&] { split_attribute(s); });
        i16 code = 0;
        at_statement(st, kColourCodeStatement, [&] { code = alt_colour_code(s); });
        screenlib::alt_write_text(rt.pc(), code, s.print_text);
        break;
      }
    }
  });
}

void screen_clear(runtime::Runtime& rt, SetupState& st) {
  SetupScreen& s = st.screen;
  at_statement(st, variant_statement(kClearStatement, kClearSteps, s.machine_type), [&] {
    switch (s.machine_type) {
      case kPlainConsole:
      case kBiosDirect:
      case kBiosText:
        if (s.border_pending != kNoBorderDue) {
          screenlib::bios_border_colour(rt.pc(), s.border_pending);
          s.border_pending = kNoBorderDue;
        }
        s.text_attr = s.clear_colour;
        screenlib::direct_write_text(rt.pc(), s.text_attr, screen::kFillCommand);
        break;
      case kAnsi:
        s.screen_row = 1;
        s.screen_col = 1;
        screen_locate(rt, st);
        screenlib::dos_write_text(rt.pc(), "\x1b[J");
        screenlib::dos_write_text(rt.pc(), "\x1b[2J");
        break;
      case kAltVideo:
        screenlib::alt_clear_screen(rt.pc());
        break;
    }
  });
}

void screen_locate(runtime::Runtime& rt, SetupState& st) {
  const int number = variant_statement(kLocateStatement, kVariantSteps, st.screen.machine_type);
  at_statement(st, number, [&] { screen::screen_locate(rt, st.screen); });
}

void screen_cursor_shape(runtime::Runtime& rt, SetupState& st) {
  const int number = variant_statement(kShapeStatement, kVariantSteps, st.screen.machine_type);
  at_statement(st, number, [&] { screen::screen_cursor_shape(rt, st.screen); });
}

void screen_set_mode(runtime::Runtime& rt, SetupState& st) {
  const int number = variant_statement(kModeStatement, kVariantSteps, st.screen.machine_type);
  at_statement(st, number, [&] { screen::screen_set_mode(rt, st.screen); });
}

void screen_cursor_off(runtime::Runtime& rt, SetupState& st) {
  at_statement(st, kCursorOffStatement, [&] { screen::screen_cursor_off(rt, st.screen); });
}

void print_in(runtime::Runtime& rt, SetupState& st, std::string_view text, i16 attr) {
  st.screen.print_text = text;
  st.screen.text_attr = attr;
  screen_print(rt, st);
}

void cursor_to(runtime::Runtime& rt, SetupState& st, i16 row, i16 col) {
  st.screen.screen_row = row;
  st.screen.screen_col = col;
  screen_locate(rt, st);
}

void clear_with(runtime::Runtime& rt, SetupState& st, i16 colour) {
  st.screen.clear_colour = colour;
  screen_clear(rt, st);
}

void cursor_visible(runtime::Runtime& rt, SetupState& st) {
  st.screen.cursor_top = 6;
  st.screen.cursor_bottom = 7;
  screen_cursor_shape(rt, st);
}

}  // namespace kw::setup
