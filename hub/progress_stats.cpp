#include "hub/progress_stats.h"

#include <algorithm>
#include <map>

namespace kw::hub {
namespace {

// The shifted symbols of a US keyboard and the key that types each.
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";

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
    n = std::min(n, text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::string key_of(std::string_view ch) {
  if (ch.size() != 1) return std::string(ch);
  const char c = ch[0];
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
  if (const std::size_t at = kShifted.find(c); at != std::string_view::npos) {
    return std::string(1, kUnshifted[at]);
  }
  return std::string(ch);
}

journal::Contents races_of_course(const journal::Contents& contents, std::string_view course) {
  journal::Contents of_course;
  of_course.damaged = contents.damaged;
  for (const journal::Record& r : contents.records) {
    if (r.course == course) of_course.records.push_back(r);
  }
  return of_course;
}

ProgressFigures progress_figures(const journal::Contents& contents, int chart_races) {
  ProgressFigures f;
  const std::vector<journal::Record>& records = contents.records;
  f.races = static_cast<long>(records.size());
  f.damaged = contents.damaged;
  const std::size_t shown = std::min(records.size(), static_cast<std::size_t>(chart_races));
  for (std::size_t i = records.size() - shown; i < records.size(); ++i) {
    f.last.push_back(&records[i]);
  }
  f.recent_count = static_cast<int>(std::min<std::size_t>(records.size(), 10));
  long wpm = 0, cpm = 0, accuracy = 0;
  for (std::size_t i = records.size() - f.recent_count; i < records.size(); ++i) {
    wpm += records[i].wpm_10;
    cpm += records[i].cpm_10;
    accuracy += records[i].accuracy_10;
  }
  f.recent_wpm_10 = rounded_mean(wpm, f.recent_count);
  f.recent_cpm_10 = rounded_mean(cpm, f.recent_count);
  f.recent_accuracy_10 = rounded_mean(accuracy, f.recent_count);

  std::map<std::pair<int, int>, std::pair<LevelSpeedFigures, long>> levels;  // and wpm sums
  std::map<std::string, CourseFigures> courses;
  std::map<std::string, long> missed;
  for (const journal::Record& r : records) {
    auto& [level, sum] = levels[{r.level, r.speed}];
    level.level = r.level;
    level.speed = r.speed;
    ++level.races;
    level.best_wpm_10 = std::max(level.best_wpm_10, r.wpm_10);
    sum += r.wpm_10;
    CourseFigures& course = courses[r.course];
    course.course = r.course;
    ++course.races;
    course.seconds_10 += r.seconds_10;
    f.chars += r.chars;
    for (std::string_view ch : characters(r.missed)) ++missed[key_of(ch)];
  }
  for (auto& [key, entry] : levels) {
    entry.first.mean_wpm_10 = rounded_mean(entry.second, entry.first.races);
    f.by_level.push_back(entry.first);
  }
  for (auto& [name, course] : courses) f.by_course.push_back(course);
  for (auto& [key, count] : missed) f.missed.push_back({key, count});
  std::stable_sort(f.missed.begin(), f.missed.end(),
                   [](const MissedKey& a, const MissedKey& b) { return a.misses > b.misses; });
  return f;
}

}  // namespace kw::hub
