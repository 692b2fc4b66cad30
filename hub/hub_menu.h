#pragma once
// The hub's own screens, shown when `practice` hands back: the choices of the practice menu
// that belong to the hub, and a short menu that leads back into the course.

#include "runtime/runtime.h"
#include "runtime/shared_block.h"

namespace kw::hub {

/// Menu choices of `practice` that the hub answers.
enum HubChoice : runtime::i16 {
  kRunSetup = 2,       ///< set up the machine and display: start `setup`
  kShowSettings = 3,   ///< a summary of the settings in force
  kAboutCourse = 4,    ///< what the course is and how it is used
  kLeftActivity = 99,  ///< the user left an activity with Ctrl-D
};

/// Answers `block.menu_choice` and then shows the hub menu until the user picks lessons,
/// tutorial or setup (the run ends by handing over) or quits (the run ends with status 0).
[[noreturn]] void run_hub_menu(runtime::Runtime& rt, runtime::SharedBlock block);

}  // namespace kw::hub
