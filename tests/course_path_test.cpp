// The shipped courses as a learner meets them: their settings show the speed after each race,
// the home row's first level holds only its keys, and a whole race of the French course typed on a
// French keyboard, whose accented letters arrive from the terminal as UTF-8.

#include <gtest/gtest.h>

#include "formats/settings_file.h"
#include "platform/screen_image.h"
#include "platform/terminal/key_decoder.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"
#include "tests/testkit/lesson_rig.h"
#include "tests/testkit/race_rig.h"

namespace kw::testkit {
namespace {

TEST(ShippedCourses, StartWithTheSpeedShownAfterEachRace) {
  for (const char* name : {"everyday", "francais", "home-row", "numbers", "code"}) {
    runtime::FileTable files(built_course(name));
    files.open_input(1, "LOGO1.DAT");
    EXPECT_EQ(formats::read_settings_file(files, 1).values[4], 1) << name;  // the report flag
  }
}

TEST(HomeRowCourse, LevelOneHoldsOnlyTheHomeKeysAndTheSpaceBar) {
  const std::string rand1 = read_file(built_course("home-row") / "RAND1");
  ASSERT_EQ(rand1.size(), 24u * 45u);
  for (std::size_t r = 0; r < 24; ++r) {
    const std::string line = rand1.substr(r * 45, 45);
    EXPECT_EQ(line.find_first_not_of("asdfghjkl; "), std::string::npos) << "line " << r + 1;
    EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << "line " << r + 1;
  }
}

/// `practice` on a copy of the built French course, walked to the race of level 3 at 10 words
/// a minute with Enter ending a line.
std::unique_ptr<LessonRig> french_race(const LessonCourse& course) {
  copy_course_files(built_course("francais"), course.path());
  const runtime::SharedBlock block = hub_block({.sound_flag = 1});
  return race_rig(course, {.level = '3', .speed = 'a', .line_end = '\r'}, block);
}

/// The six race lines as the screen shows them (code page 437), in UTF-8.
std::vector<std::string> race_lines_in_utf8(const LessonRig& run) {
  std::vector<std::string> lines;
  for (int row = 3; row <= 18; row += 3) {
    std::string line = run.text_at(row, 21, 56);
    line.erase(line.find_last_not_of(' ') + 1);
    std::string utf8;
    for (char c : line) utf8 += platform::cp437_to_utf8(static_cast<std::uint8_t>(c));
    lines.push_back(utf8);
  }
  return lines;
}

TEST(FrenchCourse, AWholeRaceTypedAsUtf8FromAFrenchKeyboard) {
  // The race draws its lines from the clock, which is machine time here: a second run with the
  // same keys draws the same six lines.
  std::vector<std::string> lines;
  {
    LessonCourse course;
    auto run = french_race(course);
    run_until(*run, 100);
    lines = race_lines_in_utf8(*run);
  }
  std::string typed;
  for (const std::string& line : lines) typed += line + "\r";
  ASSERT_NE(typed.find_first_of("\xc3"), std::string::npos) << "no accented letter in " << typed;

  LessonCourse course;
  auto run = french_race(course);
  const platform::KeyDecoder decoder({});
  std::int64_t at = kRaceStartMs + 100;
  for (std::string_view bytes = typed; !bytes.empty(); at += 60) {
    platform::DecodedInput input;
    const std::size_t taken = decoder.decode(bytes, true, input);
    ASSERT_GT(taken, 0u);
    ASSERT_EQ(input.kind, platform::DecodedInput::Kind::kKey) << bytes;
    run->rig.host.key_at(at, input.key);
    bytes.remove_prefix(taken);
  }
  run->run();  // until the results page waits for a key the script does not have
  const practice::TypingState& t = run->p.race.typing;
  EXPECT_EQ(t.race_outcome, practice::kAllTyped);
  EXPECT_EQ(t.race_errors, 0);
  EXPECT_GT(t.score, 0);
}

}  // namespace
}  // namespace kw::testkit
