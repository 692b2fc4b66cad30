#pragma once
// The lesson section files "lsnsec12.dat" to "lsnsec14.dat" and the steps whose pages they
// hold: the sections run in order, each its steps in order, and each step's hooks run around
// its page.

#include <array>
#include <string>
#include <string_view>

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

/// The speed page's list of the twelve offered speeds: entries 1 to 6 in the first column, 7 to
/// 12 in the second, each at row 13 + its place in its column. The marker text behind the
/// chosen speed stays within the speed's column: its first and last column.
struct SpeedListColumn {
  int first;
  int last;
};
inline constexpr int kSpeedsPerColumn = 6;
inline constexpr std::array<SpeedListColumn, 2> kSpeedListColumns = {{{41, 54}, {55, 80}}};
constexpr SpeedListColumn speed_list_column(int entry) {
  return kSpeedListColumns[entry <= kSpeedsPerColumn ? 0 : 1];
}

/// Cells the results hook prints into on the results page, `width` of them from row `row`,
/// column `col`: a figure right-aligned in a picture of `width` digits, or the line of the
/// race's speed. The page's labels leave these cells free.
struct ResultsFigure {
  int row;
  int col;
  int width;
  constexpr int last() const { return col + width - 1; }
};
inline constexpr ResultsFigure kLevelFigure{7, 45, 2};  ///< the race's level
inline constexpr ResultsFigure kSpeedFigure{8, 45, 2};  ///< the race's speed
/// The last five totals, the newest (`age` 0) at the top.
inline constexpr int kHistoryFigures = 5;
constexpr ResultsFigure history_figure(int age) {
  return {10 + 2 * age, 65, 5};
}
inline constexpr ResultsFigure kSpeedPointsFigure{12, 14, 4};
inline constexpr ResultsFigure kErrorPointsFigure{14, 13, 5};
inline constexpr ResultsFigure kLevelPointsFigure{16, 14, 4};
inline constexpr ResultsFigure kBonusFigure{18, 14, 4};
inline constexpr ResultsFigure kTotalFigure{20, 13, 5};
/// The line of the race's speed and accuracy that the results hook prints below the total when
/// the settings ask for it ("     wpm= 1440   accuracy= 100%"), from the first column inside
/// the left box (its border is column 8): its two texts, each followed by its figure, and its
/// cells at the widest, a speed printed " 3360 " (every character of level 3 in one second)
/// and an accuracy of "100%".
inline constexpr std::string_view kSpeedText = "     wpm=";
inline constexpr std::string_view kAccuracyText = "  accuracy= ";
inline constexpr ResultsFigure kSpeedLine{
    kTotalFigure.row + 1, 9,
    static_cast<int>(kSpeedText.size() + std::string_view(" 3360 ").size() + kAccuracyText.size() +
                     std::string_view("100%").size())};

/// The name of the section file of `section_number`: "lsnsec" + its last two digits + ".dat".
std::string section_file_name(i16 section_number);

}  // namespace kw::formats
