#pragma once
// The model of each key, worked out from the races of keys.csv (journal/key_record.h): how
// fast its right keys come, how often it is missed, how it stands against a target speed, and
// whether it is due for practice. Every figure is a pure function of the races added.
//
//     KeyModel model;
//     read_keys(keys_path(journal), [&](const KeysRecord& race) { model.add(race); });
//     for (const KeyFigures& k : model.keys())
//       if (is_due(k, target_ms(30), now_seconds)) ...
//
// - speed: the time a right key takes, smoothed over the right keys with an interval, each
//   key weighing a tenth: a race's mean m over n such keys moves the speed s to
//   s + (1 - 0.9^n) (m - s); the first race's mean is the first speed.
// - miss rate: the share of wrong keys where the key was due, smoothed in the same way over
//   the times it was due.
// - effective time: the speed divided by the share of right keys, 1 - miss rate (a key never
//   typed right has none: it is infinitely slow).
// - confidence: the target time of a key over its effective time; 1 is on target.
// - due: a letter, digit or sign (Enter and the space bar are in every line and never due)
//   whose confidence is below 1, or whose effective time is above its best (the lowest it had
//   after any race) and which was last typed 14 days or more ago.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "journal/key_record.h"

namespace kw::journal {

/// What the model knows of one key.
struct KeyFigures {
  std::string key;        ///< the character, as in KeyCount
  long due = 0;           ///< times due in every race
  long missed = 0;        ///< of which missed
  double speed_ms = 0;    ///< the smoothed time of a right key; 0 while none was timed
  double miss_rate = 0;   ///< the smoothed share of wrong keys, 0..1
  double best_ms = 0;     ///< the lowest effective time after a race; 0 while there was none
  std::int64_t last = 0;  ///< when it was last due: seconds since 1970 (UTC)
  bool operator==(const KeyFigures&) const = default;
};

/// The key's smoothed time divided by its share of right keys; nothing for a key never timed,
/// and for a key whose every key was missed.
inline std::optional<double> effective_ms(const KeyFigures& key) {
  if (key.speed_ms <= 0 || key.miss_rate >= 1.0) return std::nullopt;
  return key.speed_ms / (1.0 - key.miss_rate);
}

/// The target time of a key at a chaser speed of `wpm` words of six characters a minute.
double target_ms(int wpm);

/// `target` over the key's effective time; 0 for a key never typed right, nothing for a key
/// never timed and never missed (typed right once, as a race's first key: nothing is known).
std::optional<double> confidence(const KeyFigures& key, double target);

/// Days without the key after which it is due again when below its best.
inline constexpr std::int64_t kRestDays = 14;

/// Whether the key is due for practice at `now` (seconds since 1970), against `target`.
bool is_due(const KeyFigures& key, double target, std::int64_t now);

/// A race's `time` (2026-12-25T14:03:07+01:00) in seconds since 1970 (UTC); nothing when it is
/// no such time.
std::optional<std::int64_t> seconds_of(std::string_view time);

/// The model, gathered a race at a time in file order.
class KeyModel {
 public:
  KeyModel();
  void add(const KeysRecord& race);
  /// Every key seen, in the order first seen.
  const std::vector<KeyFigures>& keys() const { return keys_; }
  /// The latest time of a race added (seconds since 1970); 0 before the first.
  std::int64_t latest() const { return latest_; }

 private:
  KeyFigures& figures_of(const std::string& key);

  std::vector<KeyFigures> keys_;
  std::array<int, 128> ascii_index_;  ///< of a key of one ASCII character; -1: none yet
  std::unordered_map<std::string, std::size_t> index_;  ///< of any other key
  std::array<double, 65> keep_;                         ///< 0.9 to the power of 0 to 64
  std::int64_t latest_ = 0;
};

/// The keys due at `now` against `target`, the lowest confidence first.
std::vector<KeyFigures> due_keys(const KeyModel& model, double target, std::int64_t now);

}  // namespace kw::journal
