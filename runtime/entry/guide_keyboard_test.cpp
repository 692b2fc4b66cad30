#include "runtime/entry/guide_keyboard.h"

#include <gtest/gtest.h>

#include "keyboard/layout_files.h"

namespace kw::runtime {
namespace {

platform::GuideKeyboard picture_of(const std::string& name) {
  return guide_keyboard(*keyboard::layout_named(keyboard::shipped_layouts(), name));
}

// The labels of the keys that `ch` lights, with the place of the first.
struct Lit {
  std::vector<std::u32string> labels;
  int row = -1, col = -1;
  bool operator==(const Lit&) const = default;
};
Lit lit(const platform::GuideKeyboard& picture, char32_t ch) {
  Lit out;
  const auto found = picture.lights.find(ch);
  if (found == picture.lights.end()) return out;
  for (const int i : found->second) out.labels.push_back(picture.keys[std::size_t(i)].label);
  out.row = picture.keys[std::size_t(found->second.front())].row;
  out.col = picture.keys[std::size_t(found->second.front())].col;
  return out;
}

TEST(GuideKeyboard, EachCharacterLightsItsKeyAndWhatItNeeds) {
  const platform::GuideKeyboard us = picture_of("us"), fr = picture_of("fr"), de = picture_of("de"),
                                dvorak = picture_of("dvorak");
  // With AZERTY, "a" lights the key where US has "q".
  EXPECT_EQ(lit(us, U'q'), (Lit{{U"Q"}, 1, 7}));
  EXPECT_EQ(lit(fr, U'a'), (Lit{{U"A"}, 1, 7}));
  // A capital takes the other hand's Shift; AltGr and the dead key light too.
  EXPECT_EQ(lit(fr, U'A').labels, (std::vector<std::u32string>{U"A", U"Shift"}));
  EXPECT_EQ(lit(fr, U'@').labels, (std::vector<std::u32string>{U"à", U"AltGr"}));
  EXPECT_EQ(lit(fr, U'ê').labels, (std::vector<std::u32string>{U"^", U"E"}));
  EXPECT_EQ(lit(de, U'Ê').labels, (std::vector<std::u32string>{U"^", U"E", U"Shift"}));
  EXPECT_EQ(lit(dvorak, U'é').labels, (std::vector<std::u32string>{U"'", U"AltGr", U"E"}));
  EXPECT_EQ(lit(us, U'é'), Lit{});
  // P (right hand) takes the left Shift, A the right one.
  const auto shift_col = [&](char32_t ch) {
    return us.keys[std::size_t(us.lights.at(ch).back())].col;
  };
  EXPECT_EQ(shift_col(U'P'), 1);
  EXPECT_GT(shift_col(U'A'), 40);
  EXPECT_EQ(us.keys[std::size_t(us.space_bar)].label, std::u32string(25, U' '));
}

TEST(GuideKeyboard, LetterKeysShowCapitalsAndTheRowsLieAsOnTheKeyboard) {
  const platform::GuideKeyboard de = picture_of("de");
  std::vector<std::u32string> home;
  for (const platform::GuideKey& key : de.keys) {
    if (key.row == 2) home.push_back(key.label);
  }
  EXPECT_EQ(home, (std::vector<std::u32string>{U"Caps", U"A", U"S", U"D", U"F", U"G", U"H", U"J",
                                               U"K", U"L", U"Ö", U"Ä", U"#", U"Enter"}));
  for (const platform::GuideKey& key : de.keys)
    EXPECT_LE(key.col + int(key.label.size()) + 1, platform::KeyboardGuide::kCols);
}

}  // namespace
}  // namespace kw::runtime
