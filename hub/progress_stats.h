#pragma once
// What the progress pages show, worked out from the races of the journal: the last races'
// speed and accuracy, the best and average speed of each level and speed, the races and the
// time of each course, and the keys missed most.

#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hub/weak_keys.h"
#include "journal/journal_file.h"
#include "journal/key_record.h"
#include "keyboard/layout.h"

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

/// A key missed, by its keycap on the learner's layout (a character typed with Shift or AltGr
/// counts for its key, one made with a dead key for both keys, Enter as kEnterMark, the space
/// bar as " "; a character the layout cannot type as itself).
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
  std::array<long, 9> finger_misses{};      ///< misses by `keyboard::Finger`; every race
  std::array<std::int64_t, 9> finger_ms{};  ///< time of the right keys by finger, from keys.csv
  std::array<long, 9> finger_timed{};       ///< right keys with a time, by finger
};

/// A race stopped before its first line was typed (one key, say): it says nothing of a speed.
bool early_stop(const journal::Record& race);

/// The figures of the progress pages, gathered a race at a time as the journal is read: of the
/// races themselves only those the charts show are kept.
class ProgressTally {
 public:
  /// The figures of the races of `course`, or of every course when it is empty, with up to
  /// `chart_races` races for the charts and the keys missed on `layout`.
  ProgressTally(std::string course, int chart_races, keyboard::Layout layout);

  /// Counts `race` when it is of the tally's course.
  void add(const journal::Record& race);
  /// Counts the times of the right keys of `race` (a line of keys.csv), by finger, when it is
  /// of the tally's course.
  void add_keys(const journal::KeysRecord& race);
  /// The figures of the races added, with `damaged` lines of the journal skipped.
  ProgressFigures figures(long damaged) const;

 private:
  std::string course_;
  std::size_t chart_races_;
  keyboard::Layout layout_;
  long races_ = 0;
  long early_stops_ = 0;
  long chars_ = 0;
  std::deque<journal::Record> last_;  ///< the last races of the charts and of the average
  std::map<std::pair<int, int>, std::pair<LevelSpeedFigures, long>> levels_;  ///< and wpm sums
  std::map<std::string, CourseFigures> courses_;
  std::map<std::string, long> missed_;
  std::array<long, 9> finger_misses_{};
  std::array<std::int64_t, 9> finger_ms_{};
  std::array<long, 9> finger_timed_{};
};

/// The figures of a journal, read once: of every course, and of one course, on one layout.
struct ProgressViews {
  ProgressFigures every_course;
  ProgressFigures one_course;  ///< its `course` empty when the hub is in no course
  std::string error;           ///< why the journal could not be read, when it could not
  keyboard::Layout layout;     ///< the keyboard the missed keys are counted on
  WeakKeys keys;               ///< the model of each key, of every course, for "Your keys"
};

/// The views of the journal at `path` (its races from `since` on, when not empty) for the hub
/// in `course`, with up to `chart_races` races for the charts, the missed keys on `layout`, the
/// speed of each finger from `keys.csv` beside the journal, and the keys due at `now`: each file
/// is read once.
ProgressViews read_progress(const std::filesystem::path& path, std::string_view since,
                            const std::string& course, int chart_races,
                            const keyboard::Layout& layout, std::int64_t now);

/// The keycaps of `layout` that type the UTF-8 character `ch` (with its finger), the dead key
/// first where one is needed; Enter and the space bar as themselves; `ch` itself (no finger)
/// when the layout cannot type it.
struct KeyOf {
  std::string key;
  std::optional<keyboard::Finger> finger;
  bool operator==(const KeyOf&) const = default;
};
std::vector<KeyOf> keys_of(std::string_view ch, const keyboard::Layout& layout);

}  // namespace kw::hub
