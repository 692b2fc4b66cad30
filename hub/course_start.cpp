/*
 * Turns the settings into the plan of a fresh start. The first choice and the logo are settled
 * before the last field, which depends on both.
 */
#include "hub/course_start.h"

#include "formats/settings_file.h"
#include "runtime/menu_choice.h"

namespace kw::hub {
namespace {

i16 first_choice(i16 start_with) {
  switch (start_with) {
    case kStartTutorial:
      return runtime::kTutorial;
    case kStartSettings:
      return runtime::kShowSettings;
    case kStartMenu:
      return runtime::kHubMenu;
    default:
      return runtime::kLessons;
  }
}

}  // namespace

CourseStart plan_course_start(const CourseSettings& settings) {
  CourseStart start;
  start.menu_choice = first_choice(settings.values[formats::kStartValue]);
  start.show_logo =
      settings.values[formats::kLogoValue] == kShowLogoValue && !settings.logo_lines.empty();
  // With start value 2 and no logo this is true. A logo, the settings summary or the hub menu
  // needs the hub's own screen and makes it false.
  start.straight_to_practice = !start.show_logo && (start.menu_choice == runtime::kLessons ||
                                                    start.menu_choice == runtime::kTutorial);
  return start;
}

}  // namespace kw::hub
