#pragma once
// The lesson section files "lsnsec12.dat" to "lsnsec14.dat" and the steps whose pages they
// hold: the sections run in order, each its steps in order, and each step's hooks run around
// its page.

#include <array>
#include <string>

#include "platform/int16.h"

namespace kw::formats {

/// The steps of the lesson sequence, one page each.
enum LessonStep : i16 {
  kWelcomeStep = 1,  ///< the opening page
  kLevelStep = 2,    ///< the level is chosen: "1" to "3"
  kSpeedStep = 3,    ///< the speed is chosen: the letters A to L
  kLineEndStep = 4,  ///< the key that ends a line: Enter or the blank
  kWallStep = 5,     ///< the wall is drawn beside the race
  kRaceStep = 6,     ///< the race
  kResultsStep = 7,  ///< the results: "C", "R" or "E"
};

/// A section file and the steps whose pages it holds, in order.
struct LessonSection {
  i16 number;
  LessonStep first_step;
  LessonStep last_step;
};
inline constexpr std::array<LessonSection, 3> kLessonSections = {{
    {12, kWelcomeStep, kWelcomeStep},
    {13, kLevelStep, kLineEndStep},
    {14, kWallStep, kResultsStep},
}};

/// Where the level page's text of `level` (1 to 3) stands: its level hook shows the chosen level
/// there again.
inline constexpr int kLevelTextColumn = 33;
constexpr int level_text_row(int level) {
  return 2 * level + 5;
}

/// The name of the section file of `section_number`: "lsnsec" + its last two digits + ".dat".
std::string section_file_name(i16 section_number);

}  // namespace kw::formats
