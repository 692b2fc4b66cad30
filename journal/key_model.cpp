/*
 * Builds smoothed figures for each key from the races and picks the keys to practise. add feeds
 * each race's counts into the entry that figures_of finds or makes; confidence, is_due and
 * due_keys then read these figures without changing them. Races are smoothed in the order they are
 * added, so the same races in another order can give other figures.
 */
#include "journal/key_model.h"

#include <algorithm>
#include <chrono>

#include "journal/journal_file.h"
#include "journal/journal_record.h"

namespace kw::journal {
namespace {

// The weight that is left to the figure before after one more key.
constexpr double kKeep = 0.9;

// The figure `before` moved towards `mean` by keys whose weight of the figure before is `keep`.
double smoothed(double before, double mean, double keep) {
  return before + (1.0 - keep) * (mean - before);
}

// kKeep to the power of `n`, by squaring.
double keep_power(long n) {
  double power = 1.0;
  // For n = 5, binary 101, the factors 0.9 and 0.9^4 are taken: 0.9 * 0.6561 = 0.59049.
  for (double factor = kKeep; n > 0; n >>= 1, factor *= factor) {
    if (n & 1) power *= factor;
  }
  return power;
}

bool never_due(std::string_view key) {
  return key == " " || key == kEnterKey;
}

}  // namespace

double target_ms(int wpm) {
  // 60,000 ms shared among wpm words of six characters leave 10,000 / wpm for a key: 333.3 ms at
  // 30. A speed below 1 counts as 1, which keeps the divisor above zero.
  return 10'000.0 / std::max(wpm, 1);
}

std::optional<double> confidence(const KeyFigures& key, double target) {
  if (const std::optional<double> ms = effective_ms(key)) return target / *ms;
  if (key.missed > 0) return 0.0;
  return std::nullopt;
}

bool is_due(const KeyFigures& key, double target, std::int64_t now) {
  if (never_due(key.key)) return false;
  const std::optional<double> c = confidence(key, target);
  if (!c) return false;
  if (*c < 1.0) return true;
  const bool rested = now - key.last >= kRestDays * 24 * 60 * 60;
  // A confidence of 1 or more comes only from an effective time, so the optional holds a value
  // here.
  return rested && *effective_ms(key) > key.best_ms;
}

std::optional<std::int64_t> seconds_of(std::string_view time) {
  if (!valid_time(time)) return std::nullopt;
  const std::optional<std::chrono::sys_days> day = day_of(time.substr(0, 10));
  const auto two = [&](std::size_t at) { return (time[at] - '0') * 10 + (time[at + 1] - '0'); };
  // Second 60 is let through for a leap second.
  if (!day || two(11) > 23 || two(14) > 59 || two(17) > 60) return std::nullopt;
  const std::int64_t offset = (two(20) * 60 + two(23)) * 60;
  // Local time less its offset is UTC: 14:03:07+01:00 becomes 13:03:07.
  return std::int64_t{day->time_since_epoch().count()} * 86'400 + two(11) * 3600 + two(14) * 60 +
         two(17) - (time[19] == '-' ? -offset : offset);
}

KeyModel::KeyModel() {
  ascii_index_.fill(-1);
  keep_[0] = 1.0;
  for (std::size_t n = 1; n < keep_.size(); ++n) keep_[n] = keep_[n - 1] * kKeep;
}

KeyFigures& KeyModel::figures_of(const std::string& key) {
  if (key.size() == 1 && static_cast<unsigned char>(key[0]) < ascii_index_.size()) {
    int& at = ascii_index_[static_cast<unsigned char>(key[0])];
    if (at < 0) {
      // An index is kept, not a pointer, since push_back may move the entries; for the same reason
      // a returned reference holds only until the next new key.
      at = static_cast<int>(keys_.size());
      keys_.push_back({.key = key});
    }
    return keys_[static_cast<std::size_t>(at)];
  }
  const auto [at, fresh] = index_.try_emplace(key, keys_.size());
  if (fresh) keys_.push_back({.key = key});
  return keys_[at->second];
}

void KeyModel::add(const KeysRecord& race) {
  // A race whose time cannot be read is placed at the latest time so far.
  const std::int64_t when = seconds_of(race.time).value_or(latest_);
  latest_ = std::max(latest_, when);
  const auto keep = [&](long n) {
    return n < static_cast<long>(keep_.size()) ? keep_[static_cast<std::size_t>(n)] : keep_power(n);
  };
  for (const KeyCount& count : race.keys) {
    KeyFigures& k = figures_of(count.key);
    // Taken before due is raised below, or the first race would be smoothed against a miss rate of
    // 0.
    const bool first = k.due == 0;
    const double race_miss = static_cast<double>(count.missed) / static_cast<double>(count.due);
    k.miss_rate = first ? race_miss : smoothed(k.miss_rate, race_miss, keep(count.due));
    if (count.timed > 0) {
      const double mean = static_cast<double>(count.ms) / static_cast<double>(count.timed);
      k.speed_ms = k.speed_ms <= 0 ? mean : smoothed(k.speed_ms, mean, keep(count.timed));
    }
    k.due += count.due;
    k.missed += count.missed;
    k.last = std::max(k.last, when);
    if (const std::optional<double> ms = effective_ms(k)) {
      k.best_ms = k.best_ms <= 0 ? *ms : std::min(k.best_ms, *ms);
    }
  }
}

std::vector<KeyFigures> due_keys(const KeyModel& model, double target, std::int64_t now) {
  std::vector<KeyFigures> due;
  for (const KeyFigures& k : model.keys()) {
    if (is_due(k, target, now)) due.push_back(k);
  }
  // The sort is stable, so keys of equal confidence stay in the order first seen.
  std::stable_sort(due.begin(), due.end(), [&](const KeyFigures& a, const KeyFigures& b) {
    return confidence(a, target).value_or(0) < confidence(b, target).value_or(0);
  });
  return due;
}

}  // namespace kw::journal
