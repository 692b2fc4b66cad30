#pragma once
// The keys a learner is weak on, as the hub works them out from the record of every key beside
// the journal (journal/key_model.h), and how the menu and the pages name them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "journal/key_model.h"

namespace kw::hub {

/// The chaser's speed the target follows before the journal holds a race.
inline constexpr int kFirstTargetWpm = 30;

/// The keys due, as the hub works them out at a time `now`.
struct WeakKeys {
  std::vector<journal::KeyFigures> all;  ///< every key typed, in the order first typed
  std::vector<journal::KeyFigures> due;  ///< the lowest confidence first
  int target_wpm = kFirstTargetWpm;      ///< the chaser's speed of the latest race
  double target_ms = 0;                  ///< its time a key
  std::int64_t now = 0;                  ///< the time they are due at
  long damaged = 0;                      ///< damaged lines of keys.csv skipped
  std::string error;                     ///< why keys.csv could not be read, when it could not
  bool ok() const { return error.empty(); }
};

/// What keys.csv and the journal's latest race say, read once: the keys due at any time follow
/// from it without reading the files again.
struct KeysRead {
  journal::KeyModel model;
  int target_wpm = kFirstTargetWpm;  ///< the chaser's speed of the latest race
  long damaged = 0;                  ///< damaged lines of keys.csv skipped
  std::string error;                 ///< why keys.csv could not be read, when it could not
};

/// Reads keys.csv beside the journal at `journal`, and the journal for its latest race.
KeysRead read_keys_beside(const std::filesystem::path& journal);

/// The keys due at `now` (seconds since 1970) of what was read, against the chaser's speed of
/// the journal's latest race.
WeakKeys weak_keys_at(const KeysRead& read, std::int64_t now);

/// The keys due at `now` from keys.csv beside the journal at `journal`, read afresh.
WeakKeys weak_keys_of(const std::filesystem::path& journal, std::int64_t now);

/// How the menu offers the practice: "Practise my weak keys: 5 keys due".
std::string weak_keys_item(const WeakKeys& keys);

/// Why `key` is drilled, as its welcome page says it: "slow (412 ms a key)", "missed one time
/// in 5", "not typed for 20 days".
std::string reason_of(const journal::KeyFigures& key, double target_ms, std::int64_t now);

}  // namespace kw::hub
