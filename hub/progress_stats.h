#pragma once
// What the progress pages show, worked out from the races of the journal: the last races'
// speed and accuracy, the best and average speed of each level and speed, the races and the
// time of each course, and the keys missed most.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "journal/journal_file.h"

namespace kw::hub {

/// The races of one level and chaser speed.
struct LevelSpeedFigures {
  int level = 0;
  int speed = 0;
  long races = 0;
  long best_wpm_10 = 0;  ///< the best words a minute, tenths
  long mean_wpm_10 = 0;  ///< the average words a minute, tenths
  bool operator==(const LevelSpeedFigures&) const = default;
};

/// The races of one course.
struct CourseFigures {
  std::string course;
  long races = 0;
  long seconds_10 = 0;  ///< time spent typing, tenths of a second
  bool operator==(const CourseFigures&) const = default;
};

/// A key missed, by the character due (capitals and the shifted symbols of a US keyboard
/// count for their key, Enter as kEnterMark, the space bar as " ").
struct MissedKey {
  std::string key;
  long misses = 0;
  bool operator==(const MissedKey&) const = default;
};

struct ProgressFigures {
  std::string course;  ///< the one course the figures are of; empty: every course
  long races = 0;
  long damaged = 0;                          ///< damaged journal lines skipped
  std::vector<const journal::Record*> last;  ///< the last races shown in the charts, oldest first
  long recent_wpm_10 = 0;                    ///< average of the last ten races (or fewer)
  long recent_cpm_10 = 0;
  long recent_accuracy_10 = 0;
  int recent_count = 0;                     ///< races in that average: min(10, races)
  std::vector<LevelSpeedFigures> by_level;  ///< by level, then speed
  std::vector<CourseFigures> by_course;     ///< by name
  std::vector<MissedKey> missed;            ///< most missed first (ties by key)
  long chars = 0;                           ///< characters typed in all races
};

/// The figures of `contents`, with up to `chart_races` races for the charts. The records stay
/// in `contents`, which must outlive the figures.
ProgressFigures progress_figures(const journal::Contents& contents, int chart_races);

/// The races of `contents` typed on the course `course`, and its damaged lines.
journal::Contents races_of_course(const journal::Contents& contents, std::string_view course);

/// The key of the US keyboard that types the UTF-8 character `ch` (lower case letters and the
/// unshifted symbols; Enter and the space bar as themselves); `ch` itself when there is none.
std::string key_of(std::string_view ch);

}  // namespace kw::hub
