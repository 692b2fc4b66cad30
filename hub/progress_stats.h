#pragma once
// What the progress pages show, worked out from the races of the journal: the last races'
// speed and accuracy, the best and average speed of each level and speed, the races and the
// time of each course, and the keys missed most.

#include <deque>
#include <filesystem>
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
  std::string course;    ///< the one course the figures are of; empty: every course
  long races = 0;        ///< races in the speed figures
  long early_stops = 0;  ///< races stopped before their first line was typed: in no speed figure
  long damaged = 0;      ///< damaged journal lines skipped
  std::vector<journal::Record> last;  ///< the last races shown in the charts, oldest first
  long recent_wpm_10 = 0;             ///< average of the last ten races (or fewer)
  long recent_cpm_10 = 0;
  long recent_accuracy_10 = 0;
  int recent_count = 0;                     ///< races in that average: min(10, races)
  std::vector<LevelSpeedFigures> by_level;  ///< by level, then speed
  std::vector<CourseFigures> by_course;     ///< by name: every race, early stops too
  std::vector<MissedKey> missed;            ///< most missed first (ties by key); every race
  long chars = 0;                           ///< characters typed in all races
};

/// A race stopped before its first line was typed (one key, say): it says nothing of a speed.
bool early_stop(const journal::Record& race);

/// The figures of the progress pages, gathered a race at a time as the journal is read: of the
/// races themselves only those the charts show are kept.
class ProgressTally {
 public:
  /// The figures of the races of `course`, or of every course when it is empty, with up to
  /// `chart_races` races for the charts.
  ProgressTally(std::string course, int chart_races);

  /// Counts `race` when it is of the tally's course.
  void add(const journal::Record& race);
  /// The figures of the races added, with `damaged` lines of the journal skipped.
  ProgressFigures figures(long damaged) const;

 private:
  std::string course_;
  std::size_t chart_races_;
  long races_ = 0;
  long early_stops_ = 0;
  long chars_ = 0;
  std::deque<journal::Record> last_;  ///< the last races of the charts and of the average
  std::map<std::pair<int, int>, std::pair<LevelSpeedFigures, long>> levels_;  ///< and wpm sums
  std::map<std::string, CourseFigures> courses_;
  std::map<std::string, long> missed_;
};

/// The figures of a journal, read once: of every course, and of one course.
struct ProgressViews {
  ProgressFigures every_course;
  ProgressFigures one_course;  ///< its `course` empty when the hub is in no course
  std::string error;           ///< why the journal could not be read, when it could not
};

/// The views of the journal at `path` (its races from `since` on, when not empty) for the hub
/// in `course`, with up to `chart_races` races for the charts.
ProgressViews read_progress(const std::filesystem::path& path, std::string_view since,
                            const std::string& course, int chart_races);

/// The key of the US keyboard that types the UTF-8 character `ch` (lower case letters and the
/// unshifted symbols; Enter and the space bar as themselves); `ch` itself when there is none.
std::string key_of(std::string_view ch);

}  // namespace kw::hub
