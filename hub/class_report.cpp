/*
 * Builds the figures of a class from the learners' folders. read_class_report checks the folder,
 * takes the pass mark, gathers and sorts the sub-folder names, then runs read_learner on each and
 * adds up the damaged lines. read_learner goes once through journal.csv, feeding running sums, a
 * tally and a short list, then through keys.csv; the journal comes first because the key
 * confidences need the speed of its latest race. A fault in the folder or its settings ends the
 * report, while one in a learner's file is kept with that learner.
 */
#include "hub/class_report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <system_error>

#include "hub/weak_course.h"
#include "journal/journal_file.h"
#include "journal/key_model.h"
#include "journal/key_record.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

// Rounds halves up for sums that are not negative: 1153 over 2 gives (1153 + 1) / 2 = 577. A count
// of zero gives 0 instead of dividing by it.
long rounded_mean(long sum, long count) {
  return count == 0 ? 0 : (sum + count / 2) / count;
}

struct WeekSums {
  long races = 0;
  long wpm5_10 = 0;
  long accuracy_10 = 0;
};

// The figures of one learner's journal copy.
LearnerFigures read_learner(const fs::path& folder, const std::string& name,
                            const ReportOptions& options, const std::optional<PassMark>& pass) {
  LearnerFigures learner;
  learner.name = name;
  const std::string this_week = monday_of(options.today);
  // Twice the averaged races, so that the ten before the latest ten are at hand for the trend.
  ProgressTally tally({}, 2 * kReportRaces, options.layout);
  std::map<std::string, WeekSums> weeks;
  std::deque<journal::Record> listed;
  const journal::ReadResult read = journal::read_journal(
      folder / name / "journal.csv", options.since, [&](const journal::Record& race) {
        // Dates as YYYY-MM-DD sort as text in the order of time, so a plain comparison is enough.
        // There is no upper bound: a race dated after this week counts in it too.
        const bool in_week = race.time.substr(0, 10) >= this_week;
        ++learner.races;
        learner.seconds_10 += race.seconds_10;
        if (in_week) {
          ++learner.races_week;
          learner.seconds_week_10 += race.seconds_10;
        }
        learner.course = race.course;
        learner.level = race.level;
        tally.add(race);
        listed.push_back(race);
        if (listed.size() > kListedRaces) listed.pop_front();
        // A race stopped early has by now counted in the totals, the course and the list; leaving
        // here keeps it out of the weekly averages alone.
        if (early_stop(race)) return;
        WeekSums& week = weeks[monday_of(race.time.substr(0, 10))];
        ++week.races;
        week.wpm5_10 += journal::wpm5_10(race);
        week.accuracy_10 += race.accuracy_10;
      });
  learner.damaged = read.damaged;
  learner.error = read.error;
  journal::KeyModel model;
  const journal::ReadResult keys =
      journal::read_keys(folder / name / "keys.csv", [&](const journal::KeysRecord& race) {
        if (options.since.empty() || std::string_view(race.time).substr(0, 10) >= options.since)
          model.add(race);
      });
  learner.damaged += keys.damaged;
  if (learner.error.empty()) learner.error = keys.error;
  // Against the chaser's speed of the latest race, as the weak-key practice measures them.
  const double target = journal::target_ms(listed.empty() ? kFirstTargetWpm : listed.back().speed);
  for (const journal::KeyFigures& key : model.keys()) {
    if (key.key == " " || key.key == journal::kEnterKey) continue;
    if (const std::optional<double> c = journal::confidence(key, target))
      learner.keys.push_back({key.key, *c});
  }
  std::stable_sort(
      learner.keys.begin(), learner.keys.end(),
      [](const KeyConfidence& a, const KeyConfidence& b) { return a.confidence < b.confidence; });
  const ProgressFigures figures = tally.figures(read.damaged);
  learner.recent = figures.recent_count;
  learner.wpm_10 = figures.recent_wpm_10;
  learner.accuracy_10 = figures.recent_accuracy_10;
  const auto wpm5_mean = [&](std::size_t from, std::size_t to) {
    long sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += journal::wpm5_10(figures.last[i]);
    return rounded_mean(sum, static_cast<long>(to - from));
  };
  const std::size_t n = figures.last.size();
  const std::size_t recent = static_cast<std::size_t>(figures.recent_count);
  learner.wpm5_10 = wpm5_mean(n - recent, n);
  // With 14 races held and 10 recent, this is the mean of races 4 to 13 less that of races 0 to 3.
  // Without earlier races the trend stays empty, which is not the same as a trend of 0.
  if (n > recent) learner.trend_10 = learner.wpm5_10 - wpm5_mean(0, n - recent);
  if (pass && learner.recent > 0) {
    learner.passes = learner.wpm5_10 >= pass->wpm5_10 && learner.accuracy_10 >= pass->accuracy_10;
  }
  // The map is ordered by its Monday as text, which puts the oldest week first.
  for (const auto& [monday, sums] : weeks) {
    learner.weeks.push_back({monday, sums.races, rounded_mean(sums.wpm5_10, sums.races),
                             rounded_mean(sums.accuracy_10, sums.races)});
  }
  learner.last_races.assign(listed.begin(), listed.end());
  return learner;
}

}  // namespace

std::string monday_of(std::string_view date) {
  const std::optional<std::chrono::sys_days> day = journal::day_of(date);
  if (!day) return std::string(date);
  // The ISO weekday runs from 1 for Monday to 7 for Sunday, so Sunday 2027-01-10 goes back 6 days
  // to 2027-01-04. Counting in days carries over the ends of months; a date that cannot be read
  // was returned unchanged above.
  const std::chrono::year_month_day monday{
      *day - std::chrono::days{std::chrono::weekday{*day}.iso_encoding() - 1}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(monday.year()),
                static_cast<unsigned>(monday.month()), static_cast<unsigned>(monday.day()));
  return text;
}

std::optional<ClassReport> read_class_report(const fs::path& folder, const ReportOptions& options,
                                             std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = folder.string() + ": " + (ec ? ec.message() : _("is no folder"));
    return std::nullopt;
  }
  const std::optional<ClassSettings> settings = read_class_settings(folder, error);
  if (!settings) return std::nullopt;
  ClassReport report;
  report.folder = folder;
  report.pass = options.pass ? options.pass : settings->pass;
  report.today = options.today;
  report.since = options.since;
  std::vector<std::string> names;
  // Stepping with increment(ec) reports a failure in ec where ++ would throw; the check after the
  // loop then refuses a list cut short.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Kept apart from ec, so that an entry whose kind cannot be told is skipped without ending the
    // listing.
    std::error_code kind;
    if (name.front() == '.' || !it->is_directory(kind)) continue;
    if (options.learner.empty() || name == options.learner) names.push_back(name);
  }
  if (ec) {
    error = folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (!options.learner.empty() && names.empty()) {
    error = platform::printed(_("no learner of %s is named %s"), folder.c_str(),
                              options.learner.c_str());
    return std::nullopt;
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    report.learners.push_back(read_learner(folder, name, options, report.pass));
    report.damaged += report.learners.back().damaged;
  }
  return report;
}

}  // namespace kw::hub
