/*
 * Turns a keyboard layout into a picture of keycaps and a table of the keys that light up for each
 * character. The `Builder` constructor places the keycaps and records in `places` the index each
 * layout key got in `picture.keys`. `guide_keyboard` then gathers the characters the layout gives,
 * asks `find_typing` for their strokes and lets `light` turn these into indexes. Recorded indexes
 * are positions in one vector, so keys may be appended to it but not reordered or removed.
 */
#include "runtime/entry/guide_keyboard.h"

#include "keyboard/layout_files.h"

namespace kw::runtime {
namespace {

using platform::GuideKey;
using platform::GuideKeyboard;

constexpr int kLeftLittle = static_cast<int>(keyboard::Finger::left_little);
constexpr int kRightLittle = static_cast<int>(keyboard::Finger::right_little);
constexpr int kThumbs = static_cast<int>(keyboard::Finger::thumb);

/// The column of the first key of each row of characters: after Tab, Caps Lock and Shift.
constexpr int kFirstColumn[keyboard::kRows] = {1, 7, 8, 9};

/// Whether `capital` is the capital letter of `small` (ASCII and Latin-1 letters).
bool capital_of(char32_t capital, char32_t small) {
  // In both ranges a capital lies 0x20 below its small letter: 0xE9 (é) gives 0xC9 (É). 0xF7 is
  // the division sign, and 0xFF is left out because 0xDF is not its capital.
  const bool letter =
      (small >= U'a' && small <= U'z') || (small >= 0xE0 && small <= 0xFE && small != 0xF7);
  return letter && capital == small - 0x20;
}

/// What a keycap shows: a letter's capital, else what the key gives alone (a dead key its
/// accent), else with Shift.
std::u32string label_of(const keyboard::Key& key) {
  const keyboard::Symbol alone = key.gives[0], shifted = key.gives[1];
  if (capital_of(shifted.ch, alone.ch)) return {shifted.ch};
  if (alone.ch != 0) return {alone.ch};
  return {shifted.ch != 0 ? shifted.ch : U'?'};
}

struct Builder {
  GuideKeyboard picture;
  std::vector<std::vector<int>> places;  ///< the index of each key of the layout, by row
  int left_shift = -1, right_shift = -1, altgr = -1;

  int add(int row, int col, std::u32string label, int finger) {
    picture.keys.push_back({row, col, std::move(label), finger});
    return static_cast<int>(picture.keys.size()) - 1;
  }

  explicit Builder(const keyboard::Layout& layout) {
    add(1, 1, U"Tab", kLeftLittle);
    add(2, 1, U"Caps", kLeftLittle);
    left_shift = add(3, 1, U"Shift", kLeftLittle);
    for (int row = 0; row < keyboard::kRows; ++row) {
      const auto& keys = layout.rows[static_cast<std::size_t>(row)];
      std::vector<int>& indexes = places.emplace_back();
      int col = kFirstColumn[row];
      for (const keyboard::Key& key : keys) {
        indexes.push_back(add(row, col, label_of(key), static_cast<int>(key.finger)));
        // Keycaps start four columns apart: in row 1 the first is at 7, the next at 11. After the
        // loop `col` is the free column where Bksp, Enter or the right Shift goes.
        col += 4;
      }
      if (row == 0) add(row, col, U"Bksp", kRightLittle);
      if (row == keyboard::kHomeRow) add(row, col, U"Enter", kRightLittle);
      if (row == 3) right_shift = add(row, col, U"Shift", kRightLittle);
    }
    add(4, 1, U"Ctrl", kLeftLittle);
    add(4, 8, U"Alt", kThumbs);
    picture.space_bar = add(4, 14, std::u32string(25, U' '), kThumbs);
    altgr = add(4, 42, U"AltGr", kThumbs);
    add(4, 50, U"Ctrl", kRightLittle);
  }

  /// The keys of one stroke: the key and its modifier.
  void light(std::vector<int>& keys, const keyboard::Stroke& stroke) const {
    // The space bar is not among `layout.rows`, so it has no entry in `places` and must be handled
    // before the lookup.
    if (stroke.key.row == keyboard::kSpaceRow) {
      keys.push_back(picture.space_bar);
      return;
    }
    keys.push_back(places[static_cast<std::size_t>(stroke.key.row)]
                         [static_cast<std::size_t>(stroke.key.index)]);
    // Shift is taken with the hand that does not type the key: P, a right-hand key, lights the
    // left Shift.
    if (stroke.level == keyboard::Level::shift)
      keys.push_back(keyboard::right_hand(stroke.finger) ? left_shift : right_shift);
    if (stroke.level == keyboard::Level::altgr) keys.push_back(altgr);
  }
};

}  // namespace

GuideKeyboard guide_keyboard(const keyboard::Layout& layout) {
  Builder builder(layout);
  std::vector<char32_t> typed;
  for (const auto& row : layout.rows) {
    for (const keyboard::Key& key : row) {
      for (const keyboard::Symbol& symbol : key.gives) {
        if (symbol.ch != 0 && !symbol.dead) typed.push_back(symbol.ch);
      }
    }
  }
  for (const keyboard::DeadCombination& made : layout.dead) typed.push_back(made.result);
  for (const char32_t ch : typed) {
    // A character can be gathered more than once; a second pass would append its keys again.
    if (builder.picture.lights.contains(ch)) continue;
    const auto typing = keyboard::find_typing(layout, ch);
    if (!typing) continue;
    // Indexing creates the entry, so it comes after the check of `typing`: a character that cannot
    // be typed gets no entry.
    std::vector<int>& keys = builder.picture.lights[ch];
    // The dead key goes in first, in typing order: ê on the French layout lights ^ and then E.
    if (typing->dead) builder.light(keys, *typing->dead);
    builder.light(keys, typing->key);
  }
  return builder.picture;
}

std::optional<platform::GuideKeyboard> guide_named(const std::string& value, std::string& fault) {
  if (value.empty()) return std::nullopt;
  const auto layout = keyboard::guide_layout(value, fault);
  if (!layout) return std::nullopt;
  return guide_keyboard(*layout);
}

}  // namespace kw::runtime
