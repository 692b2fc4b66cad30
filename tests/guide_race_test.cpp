// The keyboard guide on a race run headless: the keys it lights are those the race's screen
// asks for, read from the screen as the terminal host reads it, on the French keyboard.

#include <gtest/gtest.h>

#include "keyboard/layout_files.h"
#include "runtime/entry/guide_keyboard.h"
#include "tests/testkit/race_rig.h"

namespace kw::testkit {
namespace {

// Its characters stand at columns 21 to 38: S21 a22 m23 _24 h25 a26 s27 _28 _29 a30 ...
const std::string kLine = "Sam has  a red cap";

// The keys the guide lights on the screen of `run`: their labels, and the row of the first.
struct Lit {
  std::vector<std::u32string> labels;
  int row = -1;
  bool operator==(const Lit&) const = default;
};
Lit lit(const LessonRig& run, const platform::GuideKeyboard& keyboard) {
  const platform::KeyboardGuide guide(keyboard, {}, platform::Charset());
  Lit out;
  for (const int i : guide.wanted(run.screen())) {
    out.labels.push_back(keyboard.keys[std::size_t(i)].label);
    if (out.row < 0) out.row = keyboard.keys[std::size_t(i)].row;
  }
  return out;
}

TEST(GuideRace, LightsTheKeyOfTheCharacterDueAndTheNextAfterARightKey) {
  const platform::GuideKeyboard azerty =
      runtime::guide_keyboard(*keyboard::layout_named(keyboard::shipped_layouts(), "fr"));
  struct Case {
    const char* what;
    std::string keys;
    Lit lit;
  };
  const Case cases[] = {
      {"the race's first character, a capital", "", {{U"S", U"Shift"}, 2}},
      {"after a right key, the next: AZERTY's A, on the row where US has Q", "S", {{U"A"}, 1}},
      {"a blank between words: the space bar", "Sam", {{std::u32string(25, U' ')}, 4}},
      {"after a wrong key, the word's first letter again", "Sx", {{U"S", U"Shift"}, 2}},
      {"the line's end: nothing", kLine, {}},
  };
  for (const Case& c : cases) {
    LessonCourse course;
    put_race_line(course, 1, kLine);
    auto run = race_rig(course);
    race_keys(*run, c.keys, 0);
    run_until(*run, 50 * static_cast<int>(c.keys.size()) + 20);
    EXPECT_EQ(lit(*run, azerty), c.lit) << c.what << "\n" << run->screen().text();
  }
}

}  // namespace
}  // namespace kw::testkit
