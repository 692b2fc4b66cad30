#pragma once
// The values of the shared block's `menu_choice`: which activity the program that receives the
// block runs. Item i of the course's main menu gives choice i + 1; `practice` answers 7 and 8
// itself, ends the course on 1 and 9, and hands every other choice back to the hub.

#include "platform/int16.h"

namespace kw::runtime {

enum MenuChoice : i16 {
  kEndCourse = 1,      ///< leave the course (as `kQuitCourse`; no menu item gives it)
  kHubMenu = 2,        ///< the Keywise menu of the hub
  kRunSetup = 3,       ///< set up screen, sound and pace: the hub starts `setup`
  kShowSettings = 4,   ///< the hub's summary of the settings in force
  kAboutCourse = 5,    ///< the hub's page on what the course is and how it is used
  kKeysHelp = 6,       ///< the hub's page on the control keys
  kLessons = 7,        ///< `practice`'s lesson sequence and typing race
  kTutorial = 8,       ///< `practice`'s word-processing tutorial
  kQuitCourse = 9,     ///< leave the course (the menu's last item)
  kLeftActivity = 99,  ///< the user left an activity with Ctrl-D: back to the hub's menu
};

}  // namespace kw::runtime
