// The chaser in whole races run headless: how it enters line 1, its jaws and the wall band it
// crosses, how it follows a typist who is lines ahead, and the catch.

#include <gtest/gtest.h>

#include "tests/testkit/race_rig.h"

namespace kw::testkit {
namespace {

// The fixture line of level 1 (18 characters): at level 1 the chaser has 12 columns of
// run-up, its step k puts its head at column 8 + k, its jump point is step 20. At 10 words
// per minute an idle typist lets it step once a second.
const std::string kLine = "Sam has  a red cap";
const std::string kBody = " }(((\xB2\xB2\xB2}O:";

std::unique_ptr<LessonRig> chase(LessonCourse& course, const std::string& keys,
                                 std::int64_t stop_ms,
                                 const runtime::SharedBlock& block = quiet_block()) {
  put_race_line(course, 1, kLine);
  auto run = race_rig(course, {}, block);
  race_keys(*run, keys, 0);
  run_until(*run, stop_ms);
  return run;
}

TEST(Chaser, EntersLineOneThroughColumnEightWithItsJaws) {
  struct Case {
    std::int64_t at_ms;
    int pos;
    std::string upper, body, lower;  // rows 2, 3 and 4 from column 7
  };
  const Case cases[] = {
      {500, 1, " /\\<", " O:", " \\/<"},
      {3500, 4, " ,,,/\\=", " \xB2\xB2}O:", " '''\\/="},  // every fourth step the jaws shut
      {9500, 10, "      ,,,,/\\<", " " + kBody, "      ''''\\/<"},
  };
  for (const Case& c : cases) {
    LessonCourse course;
    auto run = chase(course, "S", c.at_ms);
    ASSERT_EQ(run->p.race.chaser.pos, c.pos) << c.at_ms;
    EXPECT_EQ(run->text_at(2, 7, static_cast<int>(c.upper.size())), c.upper) << c.pos;
    EXPECT_EQ(run->text_at(3, 7, static_cast<int>(c.body.size())), c.body) << c.pos;
    EXPECT_EQ(run->text_at(4, 7, static_cast<int>(c.lower.size())), c.lower) << c.pos;
    EXPECT_EQ(run->attr_at(3, 8), run->p.colours.chaser_attr) << c.pos;
  }
}

TEST(Chaser, IsDrawnInTheCrossingColourOnTheWallBand) {
  LessonCourse course;
  auto run = chase(course, "S", 9500);  // step 10: the picture stands whole from column 8
  const auto& colours = run->p.colours;
  for (int row = 2; row <= 4; ++row) {
    EXPECT_EQ(run->attr_at(row, 10), colours.chaser_attr) << row;
    EXPECT_EQ(run->attr_at(row, 11), colours.wall_crossing_attr) << row;
    EXPECT_EQ(run->attr_at(row, 12), colours.wall_crossing_attr) << row;
    EXPECT_EQ(run->attr_at(row, 13), colours.chaser_attr) << row;
  }
  EXPECT_EQ(run->text_at(1, 10, 2), "\xDB\xDB");  // the wall above the chaser stays
}

TEST(Chaser, FollowsATypistWhoIsLinesAhead) {
  // The typist types lines 1 and 2 and the first word of line 3, then waits.
  const std::string keys = kLine + "\r" + kLine + "\rSam";
  // At its jump point on line 1 the chaser draws its picture entering line 2 at step 1 ...
  LessonCourse course;
  auto run = chase(course, keys, 19500);
  const practice::ChaserState& c = run->p.race.chaser;
  ASSERT_EQ(c.row_index, 1);
  ASSERT_EQ(c.pos, 20);
  EXPECT_EQ(c.next_row_pos, 2);
  EXPECT_EQ(run->text_at(5, 6, 5), " ,/\\<");
  EXPECT_EQ(run->text_at(6, 6, 4), " }O:");
  EXPECT_EQ(run->text_at(7, 6, 5), " '\\/<");
  EXPECT_EQ(run->text_at(3, 18, 11), kBody);
  // ... and after that step's keystroke loop it goes on there at step 2, its image on line 1
  // erased.
  run = chase(course, keys, 20500);
  ASSERT_EQ(run->p.race.chaser.row_index, 2);
  EXPECT_EQ(run->p.race.chaser.pos, 2);
  EXPECT_EQ(run->text_at(6, 6, 5), " \xB2}O:");
  for (int row = 2; row <= 4; ++row) {
    EXPECT_EQ(run->text_at(row, 18, 12), std::string(12, ' ')) << row;
  }
  EXPECT_EQ(run->p.race.typing.type_line, 3);
}

TEST(Chaser, OnTheTypistsLineItsEntryImageMovesOnAtEveryStep) {
  LessonCourse course;
  auto run = chase(course, "Sam has  a red ca", 21500);
  const practice::ChaserState& c = run->p.race.chaser;
  ASSERT_EQ(c.row_index, 1);
  ASSERT_EQ(c.pos, 22);
  EXPECT_EQ(c.next_row_pos, 4);  // drawn at steps 1, 2 and 3 of line 2
  EXPECT_EQ(run->text_at(6, 6, 6), " \xB2\xB2}O:");
}

TEST(Chaser, CatchesAnIdleTypistOnLineOne) {
  struct Case {
    std::int16_t machine_type;
    std::int16_t sound_flag;
    bool tune;
    int bells;
  };
  for (const Case& c :
       {Case{2, 0, true, 0}, Case{2, 1, false, 0}, Case{3, 0, false, 1}, Case{3, 1, false, 1}}) {
    runtime::SharedBlock block = lesson_block();
    block.machine_type = c.machine_type;
    block.sound_flag = c.sound_flag;
    LessonCourse course;
    auto run = chase(course, "S", 14000, block);
    const std::string what =
        "type " + std::to_string(c.machine_type) + " sound " + std::to_string(c.sound_flag);
    EXPECT_EQ(run->p.race.typing.race_outcome, practice::kCaught) << what;
    EXPECT_EQ(run->p.race.chaser.row_index, 1) << what;
    EXPECT_EQ(run->p.race.chaser.pos, 14) << what;  // its head on the cursor's column 22
    EXPECT_EQ(run->text_at(3, 12, 11), kBody) << what;
    EXPECT_EQ(run->text_at(23, 21, 7), "Caught!") << what;
    std::vector<double> tones;
    for (const ToneEvent& e : run->rig.host.tones()) {
      if (e.freq_hz != 0) tones.push_back(e.freq_hz);
    }
    if (c.tune) {
      ASSERT_EQ(tones.size(), 4u) << what;
      EXPECT_NEAR(tones[0], 1318, 2);
      EXPECT_NEAR(tones[1], 1396, 2);
      EXPECT_NEAR(tones[2], 1318, 2);
      EXPECT_NEAR(tones[3], 1046, 2);
    } else {
      EXPECT_TRUE(tones.empty()) << what;
    }
    EXPECT_EQ(run->rig.host.bells(), c.bells) << what;
  }
}

}  // namespace
}  // namespace kw::testkit
