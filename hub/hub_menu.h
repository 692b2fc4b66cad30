#pragma once
// The hub's own screens: the logo at start, the answers to the practice menu's choices that
// belong to the hub, and a short menu that leads back into the course.

#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/shared_block.h"

namespace kw::hub {

/// Menu choices of `practice` that the hub answers (items 1 to 5 of the course's main menu).
enum HubChoice : runtime::i16 {
  kHubMenu = 2,       ///< the Keywise menu
  kRunSetup = 3,      ///< set up screen, sound and pace: start `setup`
  kShowSettings = 4,  ///< a summary of the settings in force
  kAboutCourse = 5,   ///< what the course is and how it is used
  kKeysHelp = 6,      ///< the control keys
  kLessons = 7,       ///< `practice`'s own choices, handed to it by the hub
  kTutorial = 8,
  kLeftActivity = 99,  ///< the user left an activity with Ctrl-D
};

/// Shows the logo lines until a key is pressed.
void show_logo(runtime::Runtime& rt, const std::vector<std::string>& logo_lines);

/// Answers `block.menu_choice` (starting `practice` for 7 and 8, `setup` for 3) and otherwise
/// shows the hub menu until the user picks lessons, tutorial or setup (the run ends by handing
/// over) or quits (the run ends with status 0).
[[noreturn]] void run_hub_menu(runtime::Runtime& rt, runtime::SharedBlock block);

}  // namespace kw::hub
