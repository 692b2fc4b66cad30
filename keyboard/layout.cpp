/*
 * Finds the key presses that give a character by searching a layout's rows, first for a key that
 * gives it directly and then for a dead key followed by a second key. The rest reads keycap
 * labels, single keys and the home row from the same table, and encodes characters as UTF-8.
 */
#include "keyboard/layout.h"

namespace kw::keyboard {
namespace {

constexpr std::array kLevels{Level::alone, Level::shift, Level::altgr};

// The key giving `symbol` at the lowest level, the first in row order among keys of that level.
std::optional<Stroke> find_symbol(const Layout& layout, Symbol symbol) {
  for (Level level : kLevels) {
    for (int row = 0; row < kRows; ++row) {
      const std::vector<Key>& keys = layout.rows[static_cast<std::size_t>(row)];
      for (std::size_t i = 0; i < keys.size(); ++i) {
        // The comparison includes the dead flag, so a dead accent is not found when the plain
        // character is wanted.
        if (keys[i].gives[static_cast<std::size_t>(level)] == symbol)
          return Stroke{{row, static_cast<int>(i)}, level, keys[i].finger};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Typing> find_typing(const Layout& layout, char32_t ch) {
  // The space bar is not in the rows, so it is answered before any search.
  if (ch == U' ') return Typing{std::nullopt, Stroke{{kSpaceRow, 0}, Level::alone, Finger::thumb}};
  // 0 marks a level that gives nothing and would match the first empty one.
  if (ch == 0) return std::nullopt;
  if (auto stroke = find_symbol(layout, Symbol{ch, false})) return Typing{std::nullopt, *stroke};
  for (const DeadCombination& combination : layout.dead) {
    if (combination.result != ch) continue;
    const auto dead = find_symbol(layout, Symbol{combination.accent, true});
    const auto second = find_typing(layout, combination.base);
    // The second key must not need a dead key itself. If either half is missing, the search goes
    // on with the next combination for the same character.
    if (dead && second && !second->dead) return Typing{dead, second->key};
  }
  return std::nullopt;
}

bool right_hand(Finger finger) {
  // Relies on the order of `Finger`: left hand, thumb, right hand.
  return finger > Finger::thumb;
}

std::string key_label(const Key& key) {
  return utf8(key.gives[0].ch != 0 ? key.gives[0].ch : key.gives[1].ch);
}

const Key& key_at(const Layout& layout, KeyPlace place) {
  // No bounds check: the row must be 0 to 3 and the index that of an existing key.
  return layout.rows[static_cast<std::size_t>(place.row)][static_cast<std::size_t>(place.index)];
}

std::string utf8(char32_t ch) {
  std::string out;
  const auto byte = [&](char32_t b) { out += static_cast<char>(b); };
  if (ch < 0x80) {
    byte(ch);
  } else if (ch < 0x800) {
    // For example é, U+00E9: the upper bits give 0xC3 and the lower six 0xA9.
    byte(0xC0 | (ch >> 6));
    byte(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    byte(0xE0 | (ch >> 12));
    byte(0x80 | ((ch >> 6) & 0x3F));
    byte(0x80 | (ch & 0x3F));
  } else {
    byte(0xF0 | (ch >> 18));
    byte(0x80 | ((ch >> 12) & 0x3F));
    byte(0x80 | ((ch >> 6) & 0x3F));
    byte(0x80 | (ch & 0x3F));
  }
  return out;
}

std::u32string home_keys(const Layout& layout) {
  std::u32string keys;
  for (const Key& key : layout.rows[kHomeRow]) {
    // Counts the characters taken, not the keys passed: a dead or empty key adds nothing.
    if (keys.size() == 10) break;
    if (key.gives[0].ch != 0 && !key.gives[0].dead) keys += key.gives[0].ch;
  }
  return keys;
}

}  // namespace kw::keyboard
