/*
 * Checks the shipped layouts against a table of key presses written out by hand, and the lookups
 * by character, by name and by locale. The layouts come from the real built-in texts, so a mistake
 * in a layout's data fails here just as one in the search code does. Strokes are compared as text,
 * which makes a failure say which row, key, level and finger was found.
 */
#include "keyboard/layout.h"

#include <gtest/gtest.h>

#include "keyboard/layout_files.h"

namespace kw::keyboard {
namespace {

using enum Finger;
using enum Level;

// With `key` empty, the test expects `find_typing` to give nothing at all; `dead` is then empty
// too.
struct Expected {
  const char* layout;
  char32_t ch;
  std::optional<Stroke> dead;  ///< the dead key first, where one is needed
  std::optional<Stroke> key;   ///< nothing: the layout cannot type it
};

// Rows count from 0 at the numbers and keys from 0 at the left: at(2, 0, shift, left_little) is
// the first key of the home row with Shift.
Stroke at(int row, int index, Level level, Finger finger) {
  return {{row, index}, level, finger};
}

// What each shipped layout's keycaps and the fingers of touch typing say.
const std::vector<Expected>& cases() {
  // Built at the first call and shared afterwards. The same characters are asked of each layout,
  // to cover a key alone, with Shift, with AltGr, after a dead key, and no way to type it.
  static const std::vector<Expected> table = {
      {"us", U'A', {}, at(2, 0, shift, left_little)},
      {"us", U'é', {}, {}},
      {"us", U'ê', {}, {}},
      {"us", U'ß', {}, {}},
      {"us", U';', {}, at(2, 9, alone, right_little)},
      {"us", U'@', {}, at(0, 2, shift, left_ring)},
      {"gb", U'A', {}, at(2, 0, shift, left_little)},
      {"gb", U'é', at(2, 9, altgr, right_little), at(1, 2, alone, left_middle)},
      {"gb", U'ê', at(2, 10, altgr, right_little), at(1, 2, alone, left_middle)},
      {"gb", U'ß', {}, at(2, 1, altgr, left_ring)},
      {"gb", U';', {}, at(2, 9, alone, right_little)},
      {"gb", U'@', {}, at(2, 10, shift, right_little)},
      {"de", U'A', {}, at(2, 0, shift, left_little)},
      {"de", U'é', at(0, 12, alone, right_little), at(1, 2, alone, left_middle)},
      {"de", U'ê', at(0, 0, alone, left_little), at(1, 2, alone, left_middle)},
      {"de", U'ß', {}, at(0, 11, alone, right_little)},
      {"de", U';', {}, at(3, 8, shift, right_middle)},
      {"de", U'@', {}, at(1, 0, altgr, left_little)},
      {"fr", U'A', {}, at(1, 0, shift, left_little)},
      {"fr", U'é', {}, at(0, 2, alone, left_ring)},
      {"fr", U'ê', at(1, 10, alone, right_little), at(1, 2, alone, left_middle)},
      {"fr", U'ß', {}, at(2, 1, altgr, left_ring)},
      {"fr", U';', {}, at(3, 8, alone, right_middle)},
      {"fr", U'@', {}, at(0, 10, altgr, right_little)},
      {"dvorak", U'A', {}, at(2, 0, shift, left_little)},
      {"dvorak", U'é', at(1, 0, altgr, left_little), at(2, 2, alone, left_middle)},
      {"dvorak", U'ê', at(0, 6, altgr, right_index), at(2, 2, alone, left_middle)},
      {"dvorak", U'ß', {}, {}},
      {"dvorak", U';', {}, at(3, 0, alone, left_little)},
      {"dvorak", U'@', {}, at(0, 2, shift, left_ring)},
      {"colemak", U'A', {}, at(2, 0, shift, left_little)},
      {"colemak", U'é', {}, at(2, 7, altgr, right_middle)},
      {"colemak", U'ê', at(3, 1, altgr, left_ring), at(2, 7, alone, right_middle)},
      {"colemak", U'ß', {}, at(2, 2, altgr, left_middle)},
      {"colemak", U';', {}, at(1, 9, alone, right_little)},
      {"colemak", U'@', {}, at(0, 2, shift, left_ring)},
  };
  return table;
}

// The short name of a finger, for the failure messages.
const char* finger_name(Finger finger) {
  // Without a default, compilers that check switches can point out a finger added to the enum but
  // not named here.
  switch (finger) {
    case Finger::left_little:
      return "left little";
    case Finger::left_ring:
      return "left ring";
    case Finger::left_middle:
      return "left middle";
    case Finger::left_index:
      return "left index";
    case Finger::thumb:
      return "thumbs";
    case Finger::right_index:
      return "right index";
    case Finger::right_middle:
      return "right middle";
    case Finger::right_ring:
      return "right ring";
    case Finger::right_little:
      return "right little";
  }
  return "";
}

// `Stroke` has no comparison of its own, so this text stands in for one and has to contain each of
// its fields. A capital A on "us" reads "row 2 key 0 level 1 left little".
std::string describe(const std::optional<Stroke>& stroke) {
  if (!stroke) return "none";
  return "row " + std::to_string(stroke->key.row) + " key " + std::to_string(stroke->key.index) +
         " level " + std::to_string(static_cast<int>(stroke->level)) + " " +
         finger_name(stroke->finger);
}

TEST(LayoutTest, ShippedLayoutsTypeTheTableCharacters) {
  const LayoutList list = shipped_layouts();
  // A layout that fails to parse is missing from the list, so its fault is shown first, before the
  // lookup by name fails.
  ASSERT_EQ(list.faults, std::vector<std::string>{});
  for (const Expected& want : cases()) {
    const Layout* layout = layout_named(list, want.layout);
    // Ends the test, as the next line follows the pointer.
    ASSERT_NE(layout, nullptr) << want.layout;
    const auto typing = find_typing(*layout, want.ch);
    SCOPED_TRACE(std::string(want.layout) + " U+" + std::to_string(static_cast<int>(want.ch)));
    // Both branches have to be optionals, so that a character that cannot be typed is described as
    // "none".
    EXPECT_EQ(describe(typing ? std::optional<Stroke>(typing->key) : std::nullopt),
              describe(want.key));
    EXPECT_EQ(describe(typing ? typing->dead : std::nullopt), describe(want.dead));
  }
}

TEST(LayoutTest, SpaceIsTheThumbsAndEveryShippedLayoutTypesAsciiLetters) {
  // Looping over a member of the returned list keeps the whole temporary list alive until the loop
  // ends.
  for (const Layout& layout : shipped_layouts().layouts) {
    SCOPED_TRACE(layout.name);
    const auto space = find_typing(layout, U' ');
    ASSERT_TRUE(space);
    EXPECT_EQ(space->key.key, (KeyPlace{kSpaceRow, 0}));
    EXPECT_EQ(space->key.finger, thumb);
    for (char32_t ch = U'a'; ch <= U'z'; ++ch) {
      const auto small = find_typing(layout, ch);
      // Moves the letter by its place in the alphabet, so U'c' becomes U'C'.
      const auto capital = find_typing(layout, ch - U'a' + U'A');
      // Both must be found before the lines below read them; the layout's name comes from the
      // trace above.
      ASSERT_TRUE(small && capital) << static_cast<char>(ch);
      // A capital must lie on the key of its small letter and take Shift, whatever row the layout
      // puts it in.
      EXPECT_EQ(small->key.key, capital->key.key);
      EXPECT_EQ(capital->key.level, shift);
    }
  }
}

TEST(LayoutTest, HomeKeysAreTheHomeRowAlone) {
  const LayoutList list = shipped_layouts();
  // Ten characters are expected from each layout, even where the home row goes on, as the entries
  // for key 10 in row 2 show for "gb".
  EXPECT_EQ(home_keys(*layout_named(list, "us")), U"asdfghjkl;");
  EXPECT_EQ(home_keys(*layout_named(list, "fr")), U"qsdfghjklm");
  EXPECT_EQ(home_keys(*layout_named(list, "dvorak")), U"aoeuidhtns");
  EXPECT_EQ(home_keys(*layout_named(list, "colemak")), U"arstdhneio");
}

TEST(LayoutTest, ADeadKeyCharacterNeedsBothTheAccentAndTheSecondKey) {
  // A combination whose second character the layout cannot type makes nothing.
  Layout layout = *layout_named(shipped_layouts(), "de");
  // The accent can be typed on "de" as a dead key, so only the second character is missing.
  layout.dead.push_back({U'^', U'ŵ', U'ẁ'});
  EXPECT_FALSE(find_typing(layout, U'ẁ'));
  // On "de" the plain ^ is itself made by the dead key and the space bar, so the second stroke is
  // the space bar. This covers a combination whose base is a blank.
  EXPECT_EQ(find_typing(layout, U'^')->key.key, (KeyPlace{kSpaceRow, 0}));
}

TEST(LayoutTest, LocaleChoosesALayoutOnlyWherePlain) {
  const LayoutList list = shipped_layouts();
  // The cases cover an encoding or a modifier after the name, a territory no layout needs to list
  // ("fr_BE" falls back to "fr"), the names that stand for no language, and a language without a
  // layout.
  const std::vector<std::pair<std::string, std::optional<std::string>>> table = {
      {"fr_FR.UTF-8", "fr"},         {"fr_BE", "fr"},         {"de_DE.UTF-8", "de"},
      {"de_AT@euro", "de"},          {"en_GB.UTF-8", "gb"},   {"en_US.UTF-8", "us"},
      {"C.UTF-8", std::nullopt},     {"POSIX", std::nullopt}, {"", std::nullopt},
      {"ja_JP.UTF-8", std::nullopt},
  };
  for (const auto& [locale, want] : table)
    EXPECT_EQ(layout_for_locale(list, locale), want) << locale;
}

}  // namespace
}  // namespace kw::keyboard
