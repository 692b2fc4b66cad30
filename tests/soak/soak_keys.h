#pragma once
// The keys of a soak run: random ordinary keys (weighted towards the answers the course asks
// for), control keys, extended keys, and gaps between them from a blink to minutes of idling.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kw::soak {

/// One key of a script and when it arrives.
struct TimedKey {
  std::int64_t at_ms = 0;
  std::string key;  ///< one character, or "\0" plus a scan code
};

/// How a run's keys are drawn.
enum class Style {
  kWild,    ///< any key: control keys and menu letters often leave the activity or the program
  kSteady,  ///< a typist who stays: answers, letters and blanks, no key that leaves
  kRacer,   ///< through the lesson pages to the race, typing into it, then again or on
};

/// `count` keys from `rng` in `style`, at least `min_gap_ms` apart (setup discards keys that
/// come too soon after its pause).
std::vector<TimedKey> random_keys(std::mt19937& rng, Style style, int count,
                                  std::int64_t min_gap_ms);

}  // namespace kw::soak
