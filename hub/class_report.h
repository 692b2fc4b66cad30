#pragma once
// The teacher's report of a class folder: for each learner (a sub-folder holding the copies of
// their journal and record of keys), their races and typing time, speed and accuracy of the last
// ten races and its trend, the course and level they are on, their weakest keys, whether
// they reach the pass mark, and, for the page of the report, their speed and accuracy week by
// week and their last races. The files are read a line at a time: memory grows with the
// learners (and the weeks), not with the races.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hub/class_settings.h"
#include "hub/progress_stats.h"
#include "journal/journal_record.h"
#include "keyboard/layout.h"

namespace kw::hub {

/// Races in a learner's averages, and in the averages before them that give the trend.
inline constexpr int kReportRaces = 10;
/// Races listed for each learner on the page of the report.
inline constexpr int kListedRaces = 10;
/// Keys in the column of the weakest keys.
inline constexpr int kReportKeys = 5;

/// How a key stands: the target time of a key over its effective time (journal/key_model.h),
/// 1 on target, 0 for a key never typed right.
struct KeyConfidence {
  std::string key;  ///< the character, as in journal::KeyCount
  double confidence = 0;
  bool operator==(const KeyConfidence&) const = default;
};

/// A learner's averages of one week (from its Monday).
struct WeekFigures {
  std::string monday;  ///< YYYY-MM-DD
  long races = 0;      ///< races in the averages (a race stopped before its first line is not)
  long wpm5_10 = 0;
  long accuracy_10 = 0;
  bool operator==(const WeekFigures&) const = default;
};

struct LearnerFigures {
  std::string name;  ///< the learner's folder: a text from outside, shown escaped
  long races_week = 0;
  long races = 0;
  long seconds_week_10 = 0;  ///< typing time, tenths of a second
  long seconds_10 = 0;
  int recent = 0;  ///< races in the averages: up to kReportRaces
  long wpm5_10 = 0;
  long wpm_10 = 0;  ///< Keywise's own, words of six characters
  long accuracy_10 = 0;
  std::optional<long> trend_10;  ///< wpm5 of the last ten less that of the ten before them
  std::string course;            ///< of the last race
  int level = 0;                 ///< of the last race; 0: no race
  /// From keys.csv, the keys the model knows (not Enter or the space bar), weakest first.
  std::vector<KeyConfidence> keys;
  std::optional<bool> passes;               ///< against the pass mark, when there is one and a race
  std::vector<WeekFigures> weeks;           ///< oldest first
  std::vector<journal::Record> last_races;  ///< up to kListedRaces, oldest first
  long damaged = 0;                         ///< lines of their files skipped
  std::string error;                        ///< a file of theirs that could not be read
};

struct ReportOptions {
  std::string today;             ///< YYYY-MM-DD: "this week" is from its Monday
  std::string since;             ///< YYYY-MM-DD: only the races from then on; empty: all
  std::string learner;           ///< only this learner; empty: all
  std::optional<PassMark> pass;  ///< given on the command line: before class.txt's
  keyboard::Layout layout;       ///< the keys are counted as this keyboard lies
};

struct ClassReport {
  std::filesystem::path folder;
  std::vector<LearnerFigures> learners;  ///< by name
  std::optional<PassMark> pass;
  long damaged = 0;  ///< damaged lines skipped in all the files
  std::string today;
  std::string since;
};

/// The report of the class in `folder`; nothing, with why in `error`, when the folder or its
/// class.txt cannot be read or `options.learner` is none of its learners.
std::optional<ClassReport> read_class_report(const std::filesystem::path& folder,
                                             const ReportOptions& options, std::string& error);

/// The Monday of the week of `date` (YYYY-MM-DD), as YYYY-MM-DD.
std::string monday_of(std::string_view date);

}  // namespace kw::hub
