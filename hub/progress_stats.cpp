/*
 * Turns the races of a journal and the key times beside it into the figures the progress pages
 * draw. read_progress passes each record, as it is read, to two tallies, one of every course and
 * one of the hub's course, and feeds the key model alongside. A tally holds running sums and a
 * short queue of recent races, and its figures() derives means and orderings from them without
 * changing it. Misses and key times both go through keys_of, which maps a character to keycaps and
 * fingers on the chosen layout.
 */
#include "hub/progress_stats.h"

#include <algorithm>
#include <map>
#include <utility>

#include "formats/cp437_text.h"

namespace kw::hub {
namespace {

constexpr std::size_t kRecentRaces = 10;  // the races of the average beside the charts

// Rounds halves up for sums of 0 or more: 5 over 2 gives (5 + 1) / 2 = 3. No races give 0 instead
// of a division by zero.
long rounded_mean(long sum, long count) {
  return count == 0 ? 0 : (sum + count / 2) / count;
}

// The UTF-8 characters of `text`.
std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      n = 4;
    } else if (lead >= 0xE0) {
      n = 3;
    } else if (lead >= 0xC0) {
      n = 2;
    }
    // A sequence cut short at the end of the text yields the bytes that are left.
    n = std::min(n, text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::vector<KeyOf> keys_of(std::string_view ch, const keyboard::Layout& layout) {
  const auto points = formats::utf8_code_points(ch);
  if (ch == journal::kEnterMark || !points || points->size() != 1) return {{std::string(ch), {}}};
  const auto typing = keyboard::find_typing(layout, points->front());
  if (!typing) return {{std::string(ch), {}}};
  std::vector<KeyOf> keys;
  // The dead key comes first and the key itself last; add_keys relies on this order and on the
  // list never being empty.
  for (const auto& stroke : {typing->dead, std::optional(typing->key)}) {
    if (!stroke) continue;
    keys.push_back({stroke->key.row == keyboard::kSpaceRow
                        ? std::string(" ")
                        : keyboard::key_label(keyboard::key_at(layout, stroke->key)),
                    stroke->finger});
  }
  return keys;
}

bool early_stop(const journal::Record& race) {
  return race.outcome == journal::Outcome::kStopped && race.lines == 0;
}

ProgressTally::ProgressTally(std::string course, int chart_races, keyboard::Layout layout)
    : course_(std::move(course)),
      chart_races_(static_cast<std::size_t>(std::max(chart_races, 0))),
      layout_(std::move(layout)) {}

void ProgressTally::add(const journal::Record& r) {
  if (!course_.empty() && r.course != course_) return;
  // Counted ahead of the early stop check below, so a course's races and time, the characters and
  // the misses include early stops.
  CourseFigures& course = courses_[r.course];
  course.course = r.course;
  ++course.races;
  course.seconds_10 += r.seconds_10;
  chars_ += r.chars;
  for (std::string_view ch : characters(r.missed)) {
    for (const KeyOf& key : keys_of(ch, layout_)) {
      ++missed_[key.key];
      if (key.finger) ++finger_misses_[static_cast<std::size_t>(*key.finger)];
    }
  }
  if (early_stop(r)) {
    ++early_stops_;
    return;
  }
  ++races_;
  last_.push_back(r);
  // Keeps at least ten races even when the charts show fewer, since the average needs them.
  if (last_.size() > std::max<std::size_t>(chart_races_, kRecentRaces)) last_.pop_front();
  // The sum of speeds stays beside the figures; mean_wpm_10 is filled in by figures().
  auto& [level, sum] = levels_[{r.level, r.speed}];
  level.level = r.level;
  level.speed = r.speed;
  ++level.races;
  level.best_wpm_10 = std::max(level.best_wpm_10, r.wpm_10);
  sum += r.wpm_10;
}

void ProgressTally::add_keys(const journal::KeysRecord& race) {
  if (!course_.empty() && race.course != course_) return;
  for (const journal::KeyCount& count : race.keys) {
    const std::string due =
        count.key == journal::kEnterKey ? std::string(journal::kEnterMark) : count.key;
    // A character made with a dead key takes the time of its key, the one typed last.
    const std::vector<KeyOf> keys = keys_of(due, layout_);
    if (!keys.back().finger) continue;
    const auto finger = static_cast<std::size_t>(*keys.back().finger);
    // Time and count are summed apart so that a mean weighs every key press: 900 ms over 3 and 500
    // ms over 1 make 1400 / 4 = 350, not 400.
    finger_ms_[finger] += count.ms;
    finger_timed_[finger] += count.timed;
  }
}

ProgressFigures ProgressTally::figures(long damaged) const {
  ProgressFigures f;
  f.course = course_;
  f.races = races_;
  f.early_stops = early_stops_;
  f.damaged = damaged;
  f.chars = chars_;
  f.finger_misses = finger_misses_;
  f.finger_ms = finger_ms_;
  f.finger_timed = finger_timed_;
  // The queue can hold more than the charts show: with 5 chart races and 12 added, it holds 10, of
  // which the newest 5 go to the charts.
  const std::size_t shown = std::min(last_.size(), chart_races_);
  f.last.assign(last_.end() - static_cast<std::ptrdiff_t>(shown), last_.end());
  f.recent_count = static_cast<int>(std::min(last_.size(), kRecentRaces));
  long wpm = 0, cpm = 0, accuracy = 0;
  for (auto r = last_.end() - f.recent_count; r != last_.end(); ++r) {
    wpm += r->wpm_10;
    cpm += r->cpm_10;
    accuracy += r->accuracy_10;
  }
  f.recent_wpm_10 = rounded_mean(wpm, f.recent_count);
  f.recent_cpm_10 = rounded_mean(cpm, f.recent_count);
  f.recent_accuracy_10 = rounded_mean(accuracy, f.recent_count);
  for (const auto& [key, entry] : levels_) {
    LevelSpeedFigures level = entry.first;
    level.mean_wpm_10 = rounded_mean(entry.second, level.races);
    f.by_level.push_back(level);
  }
  for (const auto& [name, course] : courses_) f.by_course.push_back(course);
  for (const auto& [key, count] : missed_) f.missed.push_back({key, count});
  // The map hands the keys over sorted by name, and a stable sort keeps that order among equal
  // counts.
  std::stable_sort(f.missed.begin(), f.missed.end(),
                   [](const MissedKey& a, const MissedKey& b) { return a.misses > b.misses; });
  return f;
}

ProgressViews read_progress(const std::filesystem::path& path, std::string_view since,
                            const std::string& course, int chart_races,
                            const keyboard::Layout& layout, std::int64_t now) {
  ProgressTally every_course({}, chart_races, layout);
  ProgressTally one_course(course, chart_races, layout);
  const auto from_since = [&](const std::string& time) {
    // The first ten characters are the date, compared as text; the day `since` itself is included.
    return since.empty() || std::string_view(time).substr(0, 10) >= since;
  };
  // The model of each key takes every race, whatever `since` leaves out of the tallies.
  KeysRead keys;
  const journal::ReadResult read = journal::read_journal(path, {}, [&](const journal::Record& r) {
    // Set before the date check, so the last race read decides the target speed, whatever its day
    // or course.
    keys.target_wpm = r.speed;
    if (!from_since(r.time)) return;
    every_course.add(r);
    // A tally with an empty course name would count every race, so without a course this one is
    // left empty.
    if (!course.empty()) one_course.add(r);
  });
  const journal::ReadResult keys_read =
      journal::read_keys(journal::keys_path(path), [&](const journal::KeysRecord& r) {
        keys.model.add(r);
        if (!from_since(r.time)) return;
        every_course.add_keys(r);
        if (!course.empty()) one_course.add_keys(r);
      });
  keys.damaged = keys_read.damaged;
  keys.error = keys_read.error;
  return {every_course.figures(read.damaged), one_course.figures(read.damaged), read.error, layout,
          weak_keys_at(keys, now)};
}

}  // namespace kw::hub
