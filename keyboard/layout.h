#pragma once
// A keyboard layout: the keys as they lie in four rows (numbers, upper letters, home row, lower
// letters) and the space bar, what each key gives alone, with Shift and with AltGr, the finger
// that takes it, and the characters that a dead key and a second key give together.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kw::keyboard {

/// The fingers of touch typing, left little finger to right little finger; both thumbs share
/// the space bar.
enum class Finger : std::uint8_t {
  left_little,
  left_ring,
  left_middle,
  left_index,
  thumb,
  right_index,
  right_middle,
  right_ring,
  right_little,
};

/// The modifier held with a key: none, Shift (the other hand's) or AltGr (right Alt).
enum class Level : std::uint8_t { alone, shift, altgr };

inline constexpr int kRows = 4;     ///< rows of character keys, the numbers' row first
inline constexpr int kHomeRow = 2;  ///< the home row, counted from 0
inline constexpr int kMostKeysInRow = 14;
inline constexpr int kSpaceRow = kRows;  ///< the row of the space bar in a `KeyPlace`

/// What a key gives at one level: nothing (0), a character, or a dead key for an accent.
struct Symbol {
  char32_t ch = 0;
  bool dead = false;
  bool operator==(const Symbol&) const = default;
};

struct Key {
  Finger finger = Finger::left_index;
  std::array<Symbol, 3> gives{};  ///< by `Level`
};

/// Characters made by a dead key: `accent` first, then `base` gives `result`.
struct DeadCombination {
  char32_t accent = 0;
  char32_t base = 0;
  char32_t result = 0;
};

struct Layout {
  std::string file;                  ///< the file it was read from ("layouts/fr.layout" shipped)
  std::string name;                  ///< as listed and chosen ("fr")
  std::string title;                 ///< as shown ("French (AZERTY)")
  std::vector<std::string> locales;  ///< the locales it is the first choice for ("fr", "en_GB")
  std::array<std::vector<Key>, kRows> rows;
  std::vector<DeadCombination> dead;
};

/// A key on the keyboard: its row (0..3, `kSpaceRow` for the space bar) and place in the row.
struct KeyPlace {
  int row = 0;
  int index = 0;
  bool operator==(const KeyPlace&) const = default;
};

/// One key pressed with its modifier.
struct Stroke {
  KeyPlace key;
  Level level = Level::alone;
  Finger finger = Finger::left_index;
};

/// How a character is typed: the key (with its modifier), after a dead key where one is needed.
struct Typing {
  std::optional<Stroke> dead;
  Stroke key;
};

/// How `ch` is typed on `layout`: a key that gives it at the lowest level (the first such key in
/// row order), else a dead key and a second key; the space bar for ' '. Nothing when the layout
/// cannot type it.
std::optional<Typing> find_typing(const Layout& layout, char32_t ch);

/// True for the fingers of the right hand (whose keys take the left Shift).
bool right_hand(Finger finger);

/// What a keycap shows, in UTF-8: what the key gives alone (a dead key its accent), else with
/// Shift.
std::string key_label(const Key& key);

/// The key at `place` (not the space bar).
const Key& key_at(const Layout& layout, KeyPlace place);

/// `ch` in UTF-8.
std::string utf8(char32_t ch);

/// The home keys of the layout: what the first ten keys of the home row give alone, left to right.
std::u32string home_keys(const Layout& layout);

}  // namespace kw::keyboard
