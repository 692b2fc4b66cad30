#pragma once
// What the race keeps of every judged key, for the record of keys beside the journal: for each
// character due, the times it was due and missed, and the machine time its right keys took.
// A key costs a few additions in a fixed table, nothing that grows with the race.

#include <array>
#include <cstdint>

namespace kw::practice {

/// One character's figures in a race.
struct KeyTally {
  long due = 0;         ///< times it was due
  long missed = 0;      ///< of which a wrong key was typed
  std::int64_t ms = 0;  ///< machine time of its right keys, each since the key before
  long timed = 0;       ///< right keys with an interval
  bool operator==(const KeyTally&) const = default;
};

struct KeyLog {
  std::array<KeyTally, 256> keys{};  ///< by the code (code page 437) of the character due
  std::int64_t last_ms = -1;         ///< machine time of the key before; -1 before the first

  /// A key judged at `now_ms` where `due` was due: right or not.
  void note(std::uint8_t due, bool right, std::int64_t now_ms) {
    KeyTally& k = keys[due];
    ++k.due;
    if (!right) {
      ++k.missed;
    } else if (last_ms >= 0) {
      k.ms += now_ms - last_ms;
      ++k.timed;
    }
    last_ms = now_ms;
  }
  bool operator==(const KeyLog&) const = default;
};

}  // namespace kw::practice
