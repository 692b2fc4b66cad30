#include "hub/hub_menu.h"

#include <string>
#include <string_view>

#include "hub/hub_screen.h"
#include "hub/progress_pages.h"

namespace kw::hub {
namespace {

// Shows `lines` under the title in the course's colours and waits for one key, which it
// returns.
std::string show_page(runtime::Runtime& rt, const runtime::SharedBlock& block,
                      std::string_view title, std::initializer_list<std::string_view> lines,
                      std::string_view prompt) {
  HubScreen screen(rt, block);
  screen.begin_page(title);
  int row = 4;
  for (std::string_view line : lines) screen.text(row++, 4, Look::kNormal, line);
  return screen.wait_key(prompt);
}

std::string on_off(i16 quiet) {
  return quiet == 1 ? "off" : "on";
}

std::string pace_name(i16 speed_setting) {
  switch (speed_setting) {
    case 2:
      return "slow";
    case 7:
      return "fast";
    default:
      return "medium";
  }
}

std::string display_name(i16 display_flag) {
  switch (display_flag) {
    case 1:
      return "monochrome adapter";
    case 2:
      return "black and white on a colour adapter";
    default:
      return "colour";
  }
}

void show_settings(runtime::Runtime& rt, const runtime::SharedBlock& b) {
  const std::string lines[] = {
      "Machine type:      " + std::to_string(b.machine_type),
      "Display:           " + display_name(b.display_flag),
      "Pace of displays:  " + pace_name(b.speed_setting),
      "Sound:             " + on_off(b.sound_flag),
      "Colour scheme:     " + b.colour_file_name,
      "Race speed table:  " + b.test_table_name,
      "Test report:       " + std::string(b.report_flag != 0 ? "shown" : "not shown"),
  };
  show_page(rt, b, "Your settings",
            {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], "",
             "Pace and sound can be changed in the course with Ctrl-R;",
             "everything else by setting up again (S in the Keywise menu)."},
            "Press any key ");
}

void show_about(runtime::Runtime& rt, const runtime::SharedBlock& block) {
  show_page(rt, block, "About Keywise",
            {"Keywise teaches touch typing in short lessons.", "",
             "The lessons end in a race: copy six lines of text",
             "before the chaser catches your cursor. Every word",
             "you finish scores; every wrong key costs points.", "",
             "The tutorial explains the ideas behind word processing,", "one page at a time."},
            "Press any key ");
}

void show_keys_help(runtime::Runtime& rt, const runtime::SharedBlock& block) {
  show_page(rt, block, "Control keys",
            {"Hold Ctrl and press the letter, anywhere in the course:", "",
             "Ctrl-A   the list of control keys", "Ctrl-B   start the lesson or the tutorial again",
             "Ctrl-D   leave the course for this Keywise menu",
             "Ctrl-E   back to the course's main menu", "Ctrl-N   on to the next page",
             "Ctrl-R   pace of the displays, sound on or off", "", "Ctrl-C   stop Keywise at once"},
            "Press any key ");
}

}  // namespace

void show_logo(runtime::Runtime& rt, const runtime::SharedBlock& block,
               const std::vector<std::string>& logo_lines) {
  HubScreen screen(rt, block);
  screen.begin_page("");
  int row = 8;
  for (const std::string& line : logo_lines) screen.text(row++, 15, Look::kFigure, line);
  screen.wait_key("     Press any key to begin ");
}

void run_hub_menu(runtime::Runtime& rt, runtime::SharedBlock block,
                  const std::filesystem::path& journal) {
  for (;;) {
    switch (block.menu_choice) {
      case runtime::kLessons:
      case runtime::kTutorial:
        rt.chain("practice", block);
      case runtime::kRunSetup:
        rt.chain("setup", {});
      case runtime::kShowSettings:
        show_settings(rt, block);
        break;
      case runtime::kAboutCourse:
        show_about(rt, block);
        break;
      case runtime::kKeysHelp:
        show_keys_help(rt, block);
        break;
      default:
        break;
    }
    const std::string key =
        show_page(rt, block, "Keywise",
                  {"L   Lessons and the typing race", "T   Word-processing tutorial",
                   "S   Setup: screen, sound and pace", "V   View my settings",
                   "P   Progress: your speed, accuracy and missed keys", "A   About this course",
                   "H   Help with the keys", "Q   Quit"},
                  "Your choice > ");
    switch (key[0] | 0x20) {
      case 'l':
        block.menu_choice = runtime::kLessons;
        break;
      case 't':
        block.menu_choice = runtime::kTutorial;
        break;
      case 's':
        block.menu_choice = runtime::kRunSetup;
        break;
      case 'v':
        block.menu_choice = runtime::kShowSettings;
        break;
      case 'a':
        block.menu_choice = runtime::kAboutCourse;
        break;
      case 'h':
        block.menu_choice = runtime::kKeysHelp;
        break;
      case 'p':
        show_journal_progress(rt, block, journal);
        block.menu_choice = runtime::kHubMenu;
        break;
      case 'q':
        rt.end(0);
      default:
        block.menu_choice = runtime::kHubMenu;
        break;
    }
  }
}

}  // namespace kw::hub
