/*
 * Draws the title screen before an activity and the closing screen before chaining to the hub, or
 * ends the program with a goodbye on a cleared screen. The title and closing screens share
 * title_screen, which reads text_lines and key_text from the PracticeCore, so its callers read the
 * closing lines and set key_text before calling it. activity_start leaves key_text empty, while
 * hand_back puts the return message there.
 */
#include "practice/core/leaving.h"

#include "practice/core/title_file.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/delays.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

using screen::print_at;

bool colour_display(const PracticeCore& p) {
  return p.screen.display_flag == 0;
}

}  // namespace

void title_screen(PracticeCore& p) {
  const i16 choice = p.shared.menu_choice;
  // The main menu stores the item number plus 1, so choice 3 gives k = 2, the second item; zero, a
  // negative choice and kLeftActivity fall back to item 1.
  const int k = choice > 0 && choice != runtime::kLeftActivity ? choice - 1 : 1;
  screen::clear_activity_screen(p);
  screen::hide_cursor(p);
  const screen::ColourScheme& c = p.colours;
  for (int i = 0; i < 3; ++i)
    print_at(p, static_cast<i16>(11 + i), 1, c.highlight_attr, p.text_lines[5 + i]);
  // Only menu items name an activity; a choice beyond them names none.
  const std::string name = k <= kMaxMenuItems ? p.menu_names[k] : std::string();
  print_at(p, 12, screen::centre_column(name), c.normal_attr, name);
  print_at(p, 24, 4, c.bright_attr, p.text_lines[8]);
  print_at(p, 17, 16, c.highlight_attr, p.keys.key_text);
}

void activity_start(PracticeCore& p) {
  p.tutorial_files_ready = false;
  screen::setup_colours(p);
  if (colour_display(p)) {
    const i16 choice = p.shared.menu_choice;
    const bool hub_page = choice == runtime::kAboutCourse || choice == runtime::kKeysHelp;
    p.shared.background_colour = hub_page ? 4 : choice == runtime::kTutorial ? 0 : 1;
    screen::apply_background(p);
  }
  if (p.first_activity == 0) {
    p.first_activity = 1;
    return;
  }
  p.keys.key_text.clear();
  read_closing_lines(p);
  title_screen(p);
  screen::timed_wait(p, 2);
}

void hand_back(PracticeCore& p) {
  read_closing_lines(p);
  // Set before apply_background paints with it, and carried to the hub in the shared block that
  // chain receives.
  p.shared.background_colour = 0;
  screen::setup_colours(p);
  if (colour_display(p)) screen::apply_background(p);
  p.keys.key_text = kReturnMessage;
  title_screen(p);
  screen::short_pause(p);
  screen::hide_cursor(p);
  screen::locate(p, 23, 1);
  p.rt.chain("KWHUB", p.shared);
}

void leave_course(PracticeCore& p) {
  p.colours.normal_attr = 7;
  screen::erase_rows(p, 1, 25);
  p.shared.background_colour = 0;
  p.screen.border_pending = p.shared.background_colour;
  screen::screen_clear(p);
  p.screen.video_mode = 2;
  screen::screen_set_mode(p);
  screen::locate(p, 3, 3);
  p.rt.print_line(kGoodbye);  // the console's own output, not the coloured print
  screen::short_pause(p, 2000);
  p.screen.cursor_top = 0;
  p.screen.cursor_bottom = 7;
  screen::screen_cursor_shape(p);
  p.rt.end(0);
}

}  // namespace kw::practice
