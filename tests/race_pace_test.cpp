// The chaser's pace in whole races run headless: whether the typist is idle or types, the
// chaser steps every `step_count` ms of machine time, as every unit of the budget (a poll, a
// judged key, a finished word, a drawing) takes 1 ms.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/testkit/race_rig.h"

namespace kw::testkit {
namespace {

// Level 1 lines of 40 characters and eight words, on all six lines.
const std::string kLine = "Tom can run to the big red barn and back";

// The fixture's counts, with 10, 40 and 80 words per minute offered as A, B and C.
const std::string kTable =
    "10,1000\r\n15,667\r\n20,500\r\n25,400\r\n30,333\r\n35,286\r\n40,250\r\n45,222\r\n50,200\r\n"
    "55,182\r\n60,167\r\n65,154\r\n70,143\r\n75,133\r\n80,125\r\n85,118\r\n"
    "10,40,80,15,20,25,30,35,45,50,55,60\r\n";

// The machine time at which each chaser step began: the first pass of time after the chaser
// took a new place (line and step) is at the moment the step began, as nothing before it lets
// time pass.
std::vector<std::int64_t> race_steps(char speed, std::int64_t key_gap_ms) {
  LessonCourse course;
  course.write("TIMETEST.DAT", kTable);
  put_race_line(course, 1, kLine);
  auto run = race_rig(course, {.speed = speed});
  std::string text(1, kLine[0]);
  if (key_gap_ms > 0) {
    text.clear();
    for (int line = 0; line < 6; ++line) text += kLine + "\r";
  }
  race_keys(*run, text, 0, key_gap_ms > 0 ? key_gap_ms : 100);
  std::vector<std::int64_t> steps;
  std::pair<int, int> place{0, 0};
  const practice::ChaserState& chaser = run->p.race.chaser;
  run->rig.host.set_watch([&](std::int64_t now_ms) {
    if (chaser.pos == 0 || std::pair<int, int>{chaser.row_index, chaser.pos} == place) return;
    place = {chaser.row_index, chaser.pos};
    steps.push_back(now_ms);
  });
  run_until(*run, 120'000);
  return steps;
}

TEST(RacePace, TheChaserStepsEveryStepCountWhetherTheTypistIsIdleOrTypes) {
  struct Speed {
    char letter;
    int count;
  };
  for (const Speed speed : {Speed{'a', 1000}, Speed{'b', 250}, Speed{'c', 125}}) {
    for (const int keys_per_s : {0, 5, 10}) {
      const std::vector<std::int64_t> steps =
          race_steps(speed.letter, keys_per_s == 0 ? 0 : 1000 / keys_per_s);
      SCOPED_TRACE(testing::Message() << speed.count << " units a step, " << keys_per_s
                                      << " keys a second, " << steps.size() << " steps");
      ASSERT_GE(steps.size(), 12u);
      // From the second step on: the first one's share also paid for the race's first key.
      const double per_step =
          double(steps.back() - steps[1]) / static_cast<double>(steps.size() - 2);
      EXPECT_LE(std::abs(per_step / speed.count - 1), 0.01) << per_step << " ms a step";
    }
  }
}

}  // namespace
}  // namespace kw::testkit
