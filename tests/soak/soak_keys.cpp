#include "tests/soak/soak_keys.h"

#include <array>

namespace kw::soak {
namespace {

// The answers the pages, menus and tutorial of the course take.
constexpr std::string_view kAnswers = "\r \r 1234eEcCrRlLtT+-#+-+";
// The six control keys Ctrl-A, Ctrl-B, Ctrl-D, Ctrl-E, Ctrl-N and Ctrl-R.
constexpr std::string_view kControlKeys = "\x01\x02\x04\x05\x0e\x12";
// F1 to F10, Shift+Tab, Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del.
constexpr std::array<std::uint8_t, 21> kScanCodes = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 15,
                                                     71, 72, 73, 75, 77, 79, 80, 81, 82, 83};

// Letters and blanks as a typist copies a race line, and the control keys that stay inside an
// activity (Ctrl-A, Ctrl-B, Ctrl-N, Ctrl-R).
constexpr std::string_view kTyping = "etaoinshrdlucmfwypvbgkjqxz      ,.";
constexpr std::string_view kStayingControlKeys = "\x01\x02\x0e\x12";

std::string steady_key(std::mt19937& rng) {
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto one_of = [&](std::string_view keys) {
    return std::string(1, keys[below(static_cast<int>(keys.size()))]);
  };
  const int kind = below(100);
  if (kind < 40) return one_of(kAnswers);
  if (kind < 92) return one_of(kTyping);
  if (kind < 96) return one_of(kStayingControlKeys);
  return std::string{'\0', static_cast<char>(kScanCodes[below(kScanCodes.size())])};
}

std::string wild_key(std::mt19937& rng) {
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int kind = below(100);
  if (kind < 40) return std::string(1, kAnswers[below(static_cast<int>(kAnswers.size()))]);
  if (kind < 70) return std::string(1, static_cast<char>(32 + below(95)));  // printable
  if (kind < 73) return std::string(1, static_cast<char>(128 + below(128)));
  if (kind < 76) return std::string(1, "\b\t\x1b\x03\x7f"[below(5)]);
  if (kind < 88) return std::string(1, kControlKeys[below(static_cast<int>(kControlKeys.size()))]);
  if (kind < 90) return std::string(1, static_cast<char>(1 + below(31)));  // any control code
  return std::string{'\0', static_cast<char>(kScanCodes[below(kScanCodes.size())])};
}

std::int64_t random_gap_ms(std::mt19937& rng) {
  const int kind = std::uniform_int_distribution<int>(0, 99)(rng);
  auto between = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
  };
  if (kind < 88) return between(30, 800);
  if (kind < 98) return between(1000, 5000);
  return between(10'000, 600'000);  // a long idle spell
}

// A racer: the answers of the lesson pages one by one, each after its page is drawn, then a
// burst of typing into the race, then the results' choice.
std::vector<TimedKey> racer_keys(std::mt19937& rng, int count) {
  auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  auto one_of = [&](std::string_view keys) {
    return std::string(1, keys[between(0, static_cast<int>(keys.size()) - 1)]);
  };
  std::vector<TimedKey> keys;
  std::int64_t at = 0;
  auto add = [&](std::string key, int low_ms, int high_ms) {
    at += between(low_ms, high_ms);
    keys.push_back({at, std::move(key)});
  };
  while (static_cast<int>(keys.size()) < count) {
    for (std::string_view answers : {"\r ", "123", "abcdefghijklABCDEFGHIJKL", "\r ", "\r "}) {
      add(one_of(answers), 2000, 6000);
    }
    for (int i = between(20, 400); i > 0; --i) add(steady_key(rng), 60, 400);
    add(one_of("CcRrEe"), 2000, 6000);
  }
  keys.resize(count);
  return keys;
}

}  // namespace

std::vector<TimedKey> random_keys(std::mt19937& rng, Style style, int count,
                                  std::int64_t min_gap_ms) {
  if (style == Style::kRacer) return racer_keys(rng, count);
  std::vector<TimedKey> keys;
  std::int64_t at = 0;
  for (int i = 0; i < count; ++i) {
    at += std::max(min_gap_ms, random_gap_ms(rng));
    keys.push_back({at, style == Style::kWild ? wild_key(rng) : steady_key(rng)});
  }
  return keys;
}

}  // namespace kw::soak
