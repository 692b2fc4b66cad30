// The race's tunes through the timer and speaker of the emulated PC, as the headless host's tone
// log records them, and the bell that stands in for them.

#include "practice/race/tunes.h"

#include <gtest/gtest.h>

#include "tests/testkit/lesson_rig.h"

namespace kw::testkit {
namespace {

using practice::Tune;

// A note as the log shows it: the frequency the timer gave and how long it sounded.
struct Heard {
  double freq_hz;
  std::int64_t ms;
};

// The tones of the log, each with its length.
std::vector<Heard> heard(const LessonRig& run) {
  const auto& log = run.rig.host.tones();
  std::vector<Heard> notes;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].freq_hz == 0) continue;
    const std::int64_t end = i + 1 < log.size() ? log[i + 1].at_ms : run.rig.host.now_ms();
    notes.push_back({log[i].freq_hz, end - log[i].at_ms});
  }
  return notes;
}

// The timer divides its clock by a whole number, so a note sounds within a hertz or two of the
// frequency the tune asks for.
void expect_notes(const std::vector<Heard>& notes, const std::vector<Heard>& expected) {
  ASSERT_EQ(notes.size(), expected.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_NEAR(notes[i].freq_hz, expected[i].freq_hz, 2) << "note " << i + 1;
    EXPECT_EQ(notes[i].ms, expected[i].ms) << "note " << i + 1;
  }
}

runtime::SharedBlock sound_block(int machine_type, int sound_flag) {
  runtime::SharedBlock b = lesson_block();
  b.machine_type = static_cast<std::int16_t>(machine_type);
  b.sound_flag = static_cast<std::int16_t>(sound_flag);
  return b;
}

TEST(Tunes, ErrorTuneRisesThroughThreeNotes) {
  LessonCourse course;
  LessonRig run(course);
  practice::sound_tune(run.p, Tune::kError);
  // Note value 32 at tone_length_factor 10: 1400 / 32 = 44 wait units, 2 pauses of 20 steps.
  expect_notes(heard(run), {{329, 40}, {349, 40}, {392, 40}});
  EXPECT_EQ(run.rig.host.tones().back().freq_hz, 0);  // the speaker is off after the tune
  EXPECT_EQ(run.rig.host.bells(), 0);
}

TEST(Tunes, FirstKeyTuneHasARestFarAboveHearing) {
  LessonCourse course;
  LessonRig run(course);
  practice::sound_tune(run.p, Tune::kFirstKey);
  const std::vector<Heard> notes = heard(run);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_GT(notes[1].freq_hz, 30000);  // 32767 Hz asked for: divisor 36
  // Note value 64: 22 units, one pause; the rest's value 30: 47 units, two pauses.
  expect_notes(notes, {{349, 20}, {notes[1].freq_hz, 40}, {987, 20}});
}

TEST(Tunes, CaughtTuneStartsWithTwoClicks) {
  LessonCourse course;
  LessonRig run(course);
  practice::sound_tune(run.p, Tune::kCaught);
  expect_notes(heard(run), {{1318, 0}, {1396, 0}, {1318, 140}, {1046, 140}});
}

TEST(Tunes, FinishTunePlaysItsThirtyNotes) {
  LessonCourse course;
  LessonRig run(course);
  const std::int64_t before = run.rig.host.now_ms();
  practice::sound_tune(run.p, Tune::kFinish);
  const std::vector<Heard> notes = heard(run);
  ASSERT_EQ(notes.size(), 30u);
  EXPECT_NEAR(notes.front().freq_hz, 523, 2);
  EXPECT_NEAR(notes.back().freq_hz, 1046, 2);
  // 27 notes of value 10 (140 ms), two of value 20 (70 units: 4 pauses) and one of value 2.
  EXPECT_EQ(run.rig.host.now_ms() - before, 27 * 140 + 2 * 80 + 700);
}

TEST(Tunes, NoteLengthsFollowTheTempoAndTheMachineFactor) {
  for (auto [factor, scale, ms] :
       {std::tuple{10, 1, 140}, std::tuple{20, 1, 280}, std::tuple{10, 3, 420},
        std::tuple{-10, 1, 140}, std::tuple{300, 1, 2360}}) {  // 42000 wraps to -23536
    LessonCourse course;
    runtime::SharedBlock block = lesson_block();
    block.tone_length_factor = static_cast<std::int16_t>(factor);
    block.delay_scale = static_cast<std::int16_t>(scale);
    LessonRig run(course, block);
    practice::sound_tune(run.p, Tune::kCaught);
    EXPECT_EQ(heard(run)[2].ms, ms) << factor << " " << scale;
  }
}

TEST(Tunes, QuietOrWithoutTheTimerTheBellStandsIn) {
  struct Case {
    int machine_type, sound_flag;
    Tune tune;
    int bells;
    std::int64_t ms;  // machine time the call took
  };
  for (const Case& c : {
           Case{2, 1, Tune::kError, 0, 0},
           Case{2, 1, Tune::kFirstKey, 0, 0},
           Case{2, 1, Tune::kCaught, 0, 0},
           Case{2, 1, Tune::kFinish, 0, 1500},
           Case{3, 0, Tune::kError, 1, 0},
           Case{3, 0, Tune::kFirstKey, 1, 0},
           Case{3, 0, Tune::kCaught, 1, 0},
           Case{3, 0, Tune::kFinish, 1, 0},
           Case{4, 1, Tune::kCaught, 1, 0},
           Case{1, 1, Tune::kError, 0, 0},
           Case{5, 1, Tune::kFinish, 0, 1500},
       }) {
    LessonCourse course;
    LessonRig run(course, sound_block(c.machine_type, c.sound_flag));
    const std::int64_t before = run.rig.host.now_ms();
    const std::size_t tones_before = run.rig.host.tones().size();
    practice::sound_tune(run.p, c.tune);
    const auto what = ::testing::Message() << "type " << c.machine_type << " sound_flag "
                                           << c.sound_flag << " tune " << int(c.tune);
    EXPECT_EQ(run.rig.host.tones().size(), tones_before) << what;
    EXPECT_EQ(run.rig.host.bells(), c.bells) << what;
    EXPECT_EQ(run.rig.host.now_ms() - before, c.ms) << what;
  }
}

}  // namespace
}  // namespace kw::testkit
