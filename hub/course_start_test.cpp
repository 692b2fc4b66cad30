#include "hub/course_start.h"

#include <gtest/gtest.h>

#include "runtime/menu_choice.h"

namespace kw::hub {
namespace {

using enum runtime::MenuChoice;

CourseSettings settings_with(i16 logo_value, i16 start_value, int logo_lines) {
  CourseSettings settings;
  settings.values = {0, logo_value, 1, 4, 0, start_value, 0};
  settings.logo_lines.assign(logo_lines, "  KEYWISE  ");
  return settings;
}

TEST(CourseStart, StartValueAndLogoDecideWhatComesFirst) {
  struct Case {
    i16 logo_value;
    i16 start_value;
    int logo_lines;
    CourseStart expected;
  };
  const Case cases[] = {
      // Lessons and tutorial go straight to `practice` unless the logo comes first.
      {0, kStartLessons, 3, {kLessons, false, true}},
      {0, kStartTutorial, 3, {kTutorial, false, true}},
      {kShowLogoValue, kStartLessons, 3, {kLessons, true, false}},
      {kShowLogoValue, kStartTutorial, 1, {kTutorial, true, false}},
      // The settings summary and the hub menu are the hub's own screens.
      {0, kStartSettings, 0, {kShowSettings, false, false}},
      {0, kStartMenu, 0, {kHubMenu, false, false}},
      {kShowLogoValue, kStartMenu, 2, {kHubMenu, true, false}},
      // A logo asked for but without lines is not shown.
      {kShowLogoValue, kStartLessons, 0, {kLessons, false, true}},
      // A start value it does not know starts the lessons.
      {0, 0, 0, {kLessons, false, true}},
      {0, 9, 0, {kLessons, false, true}},
      {2, kStartLessons, 3, {kLessons, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "logo " << c.logo_value << ", start " << c.start_value
                                    << ", " << c.logo_lines << " logo lines");
    EXPECT_EQ(plan_course_start(settings_with(c.logo_value, c.start_value, c.logo_lines)),
              c.expected);
  }
}

}  // namespace
}  // namespace kw::hub
