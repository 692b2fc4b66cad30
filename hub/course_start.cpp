#include "hub/course_start.h"

#include "hub/hub_menu.h"

namespace kw::hub {
namespace {

runtime::i16 first_choice(i16 start_with) {
  switch (start_with) {
    case kStartTutorial:
      return kTutorial;
    case kStartSettings:
      return kShowSettings;
    case kStartMenu:
      return kHubMenu;
    default:
      return kLessons;
  }
}

}  // namespace

CourseStart plan_course_start(const CourseSettings& settings) {
  CourseStart start;
  start.menu_choice = first_choice(settings.values[5]);
  start.show_logo = settings.values[1] == kShowLogoValue && !settings.logo_lines.empty();
  start.straight_to_practice =
      !start.show_logo && (start.menu_choice == kLessons || start.menu_choice == kTutorial);
  return start;
}

}  // namespace kw::hub
