#pragma once
// How a fresh start of the course goes: where it leads and whether the hub shows anything of
// its own (the logo, its screens) before `practice` takes over.

#include "hub/course_settings.h"

namespace kw::hub {

struct CourseStart {
  i16 menu_choice = 0;     ///< the choice `practice` or the hub answers first
  bool show_logo = false;  ///< the logo lines are shown before anything else
  /// Nothing of the hub's own is shown: `keywise` hands over to `practice` at once, without
  /// taking the terminal.
  bool straight_to_practice = false;
  bool operator==(const CourseStart&) const = default;
};

/// Value 6 of the settings picks the lessons (and any value it does not know), the tutorial,
/// the settings summary or the hub menu; value 2 shows the logo when there are logo lines.
CourseStart plan_course_start(const CourseSettings& settings);

}  // namespace kw::hub
