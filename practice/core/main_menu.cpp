#include "practice/core/main_menu.h"

#include <algorithm>

#include "practice/core/leaving.h"
#include "runtime/text.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/delays.h"
#include "screen/keys.h"
#include "screen/lines.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

using screen::locate;
using screen::print;
using screen::print_at;

constexpr int kKeyCap = 220;  // lower half block: the key cap above a label

struct MenuLayout {
  int first = 0;  ///< items in the left column
  int count = 0;  ///< all items
  /// Row of the j-th item of its column (the key cap stands one row above).
  static i16 item_row(int j) { return static_cast<i16>(5 + 2 * j); }
};

i16 keycap_bar_attr(const PracticeCore& p) {
  return static_cast<i16>(16 * p.shared.background_colour + p.colours.keycap_colour);
}
i16 key_label_attr(const PracticeCore& p) {
  return static_cast<i16>(16 * p.colours.keycap_colour + p.colours.keycap_text_colour);
}

void draw_menu(PracticeCore& p, const MenuLayout& m) {
  const std::string& title = p.menu_names[0];
  const std::string blanks = runtime::space(static_cast<long>(title.size()));
  const i16 heading = p.colours.heading_attr;
  print_at(p, 2, 27, heading, blanks);
  print_at(p, 3, 27, heading, title);
  print_at(p, 4, 27, heading, blanks);
  for (int column = 0; column < 2; ++column) {
    const i16 col = column == 0 ? 4 : 48;
    const int items = column == 0 ? m.first : m.count - m.first;
    for (int j = 1; j <= items; ++j) {
      const int i = column == 0 ? j : m.first + j;
      print_at(p, MenuLayout::item_row(j) - 1, col, keycap_bar_attr(p),
               runtime::copies(3, kKeyCap));
      print_at(p, MenuLayout::item_row(j), col, key_label_attr(p), p.menu_keys[i]);
      print(p, p.colours.normal_attr, " " + p.menu_names[i] + " ");
    }
  }
}

// The first item whose label character the key is (or is 32 codes below), or 0.
int matching_item(const PracticeCore& p) {
  for (int i = 1; i <= p.menu_count; ++i) {
    if (screen::key_matches(p, p.menu_keys[i][1])) return i;
  }
  return 0;
}

// The chosen item is redrawn as a pressed key: its name in the key-label colour under a bar.
void show_selection(PracticeCore& p, const MenuLayout& m, int i) {
  print(p, p.colours.normal_attr, p.menu_keys[i].substr(1, 1));
  const bool left = i <= m.first;
  const int j = left ? i : i - m.first;
  const i16 col = left ? 8 : 52;
  const std::string& name = p.menu_names[i];
  print_at(p, MenuLayout::item_row(j) - 1, col, keycap_bar_attr(p),
           runtime::copies(static_cast<long>(name.size()), kKeyCap));
  print_at(p, MenuLayout::item_row(j), col, key_label_attr(p), name);
}

void draw_panel(PracticeCore& p, const PanelRecord* records, int count) {
  const screen::ColourScheme& c = p.colours;
  screen::draw_single_box(p, 20, 1, 6, 79, c.panel_text_attr);
  screen::select_normal_colour(p);
  print_at(p, records[0].row, records[0].col, c.panel_title_attr, records[0].left);
  print(p, c.panel_equals_attr, records[0].right);
  for (int i = 1; i < count; ++i) {
    print_at(p, records[i].row, records[i].col, c.panel_text_attr, records[i].left);
    print(p, c.panel_equals_attr, kPanelEquals);
    print(p, c.heading_attr, records[i].right);
  }
}

// Takes the code to act on: `pending_result` before `activity_result`; both become 0.
i16 take_code(PracticeCore& p) {
  const i16 code = p.pending_result != screen::kNothing ? p.pending_result : p.keys.activity_result;
  p.pending_result = screen::kNothing;
  p.keys.activity_result = screen::kNothing;
  return code;
}

}  // namespace

int main_menu(PracticeCore& p) {
  screen::hide_cursor(p);
  screen::clear_activity_screen(p);
  p.shared.menu_choice = runtime::kLessons;
  const MenuLayout m{.first = runtime::to_int16(p.menu_count * 0.5), .count = p.menu_count};
  draw_menu(p, m);
  if (p.pending_result != screen::kNothing) return 0;

  screen::LineState& l = p.lines;
  l.marker_mode = 0;
  l.prompt_row = static_cast<i16>(2 * m.first + 8);
  l.prompt_col = 2;
  l.prompt_keep = 0;
  screen::prompt_line(p, p.menu_prompt);
  for (;;) {
    locate(p, l.prompt_row, static_cast<i16>(p.menu_prompt.size() + 7));
    screen::show_cursor(p);
    screen::wait_fresh_key(p);
    screen::hide_cursor(p);
    if (p.keys.activity_result != screen::kNothing) return 0;
    const int item = matching_item(p);
    if (item == 0) {
      // Two rows below the prompt, but never below the screen (a menu of 15 items).
      l.message_row = static_cast<i16>(std::min(l.prompt_row + 2, 25));
      l.message_col = 2;
      screen::status_message(p, p.menu_message);
      continue;
    }
    show_selection(p, m, item);
    screen::erase_rows(p, l.prompt_row, 24);
    screen::short_pause(p);
    return item;
  }
}

void run_main_menu(PracticeCore& p) {
  for (;;) {
    const int item = main_menu(p);
    if (p.pending_result == screen::kNothing && p.keys.activity_result == screen::kNothing) {
      p.shared.menu_choice = static_cast<i16>(item + 1);
      return;
    }
    handle_codes(p);
  }
}

void handle_codes(PracticeCore& p) {
  for (i16 code = take_code(p);; code = take_code(p)) {
    if (code == screen::kKeysPanel) {
      keys_panel(p);
    } else if (code == screen::kOptionsPanel) {
      options_panel(p);
    } else {
      if (code == screen::kLeaveToHub) {
        p.shared.menu_choice = runtime::kLeftActivity;
        hand_back(p);
      }
      return;
    }
    if (p.keys.activity_result == screen::kNothing)
      return;  // a control key read in the panel goes on
  }
}

void keys_panel(PracticeCore& p) {
  draw_panel(p, p.keys_panel.data(), static_cast<int>(p.keys_panel.size()));
  screen::wait_fresh_key(p);
}

void options_panel(PracticeCore& p) {
  draw_panel(p, p.options_panel.data(), static_cast<int>(p.options_panel.size()));
  screen::LineState& l = p.lines;
  l.message_row = 19;
  l.message_col = 2;
  l.marker_mode = 2;
  l.message_text = p.options_message;  // the message in force, shown or not (see `message_text`)
  for (;;) {
    locate(p, 21, 55);
    screen::show_cursor(p);
    const i16 code = screen::wait_key(p).code;
    if (p.keys.activity_result != screen::kNothing) return;
    if (code < '1' || code > '6') {
      screen::status_message(p, p.options_message);
      continue;
    }
    print_at(p, 21, 55, p.colours.heading_attr, runtime::chr(code));
    // "1" to "3" choose the speed, "5" turns the sound on and "6" off; "4" changes nothing.
    constexpr i16 kSpeeds[] = {2, 4, 7};
    if (code <= '3') p.shared.speed_setting = kSpeeds[code - '1'];
    if (code >= '5') p.shared.sound_flag = code == '5' ? 1 : 0;
    break;
  }
  screen::compute_delay_unit(p);
  screen::short_pause(p);
}

}  // namespace kw::practice
