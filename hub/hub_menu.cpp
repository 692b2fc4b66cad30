#include "hub/hub_menu.h"

#include <string>
#include <string_view>

namespace kw::hub {
namespace {

constexpr std::string_view kClear = "\x1b[0m\x1b[2J\x1b[H";
constexpr std::string_view kBright = "\x1b[0;1m";
constexpr std::string_view kNormal = "\x1b[0m";

// Shows `lines` under a bright title and waits for one key, which it returns.
std::string show_page(runtime::Runtime& rt, std::string_view title,
                      std::initializer_list<std::string_view> lines, std::string_view prompt) {
  rt.pc().console_write(kClear);
  rt.print_line();  // the print column starts again at 1, on row 2
  rt.print("   ");
  rt.pc().console_write(kBright);
  rt.print(title);
  rt.pc().console_write(kNormal);
  rt.print_line();
  rt.print_line();
  for (std::string_view line : lines) rt.print_line(std::string("   ") + std::string(line));
  rt.print_line();
  rt.print(std::string("   ") + std::string(prompt));
  for (;;) {
    rt.pc().wait_for_key();
    if (std::string key = rt.inkey(); !key.empty()) return key;
  }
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
  show_page(rt, "Your settings",
            {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], "",
             "Pace and sound can be changed in the course with Ctrl-R;",
             "everything else by setting up again (S in the Keywise menu)."},
            "Press any key ");
}

void show_about(runtime::Runtime& rt) {
  show_page(rt, "About Keywise",
            {"Keywise teaches touch typing in short lessons.", "",
             "The lessons end in a race: copy six lines of text",
             "before the chaser catches your cursor. Every word",
             "you finish scores; every wrong key costs points.", "",
             "The tutorial explains the ideas behind word processing,", "one page at a time."},
            "Press any key ");
}

void show_keys_help(runtime::Runtime& rt) {
  show_page(rt, "Control keys",
            {"Hold Ctrl and press the letter, anywhere in the course:", "",
             "Ctrl-A   the list of control keys", "Ctrl-B   start the lesson or the tutorial again",
             "Ctrl-D   leave the course for this Keywise menu",
             "Ctrl-E   back to the course's main menu", "Ctrl-N   on to the next page",
             "Ctrl-R   pace of the displays, sound on or off", "", "Ctrl-C   stop Keywise at once"},
            "Press any key ");
}

}  // namespace

void show_logo(runtime::Runtime& rt, const std::vector<std::string>& logo_lines) {
  rt.pc().console_write(kClear);
  for (int row = 1; row < 8; ++row) rt.print_line();
  for (const std::string& line : logo_lines) rt.print_line("              " + line);
  rt.print_line();
  rt.print_line();
  rt.print("        Press any key to begin ");
  rt.pc().wait_for_key();
  rt.inkey();
}

void run_hub_menu(runtime::Runtime& rt, runtime::SharedBlock block) {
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
        show_about(rt);
        break;
      case runtime::kKeysHelp:
        show_keys_help(rt);
        break;
      default:
        break;
    }
    const std::string key =
        show_page(rt, "Keywise",
                  {"L   Lessons and the typing race", "T   Word-processing tutorial",
                   "S   Setup: screen, sound and pace", "V   View my settings",
                   "A   About this course", "H   Help with the keys", "Q   Quit"},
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
      case 'q':
        rt.end(0);
      default:
        block.menu_choice = runtime::kHubMenu;
        break;
    }
  }
}

}  // namespace kw::hub
