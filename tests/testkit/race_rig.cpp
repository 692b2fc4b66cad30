/*
 * Prepares a race test in steps: fill the text file, build the rig with its set-up keys queued,
 * queue the race's own keys, then run. Times given by the tests count from kRaceStartMs, which is
 * added here before they reach the host.
 */
#include "tests/testkit/race_rig.h"

#include "formats/race_text.h"

namespace kw::testkit {

void put_race_line(const LessonCourse& course, int level, const std::string& line) {
  const formats::RaceTextFile file = formats::race_text_file(static_cast<i16>(level));
  std::string records;
  for (int i = 0; i < formats::kRaceTextRecords; ++i) {
    // Blanks fill the record, so the line must not be longer than the record: the unsigned
    // difference would wrap.
    records += line + std::string(file.record_length - line.size(), ' ');
  }
  course.write(file.name, records);
}

runtime::SharedBlock quiet_block() {
  runtime::SharedBlock b = lesson_block();
  b.sound_flag = 1;
  return b;
}

std::unique_ptr<LessonRig> race_rig(const LessonCourse& course, RaceChoices choices,
                                    const runtime::SharedBlock& block) {
  auto run = std::make_unique<LessonRig>(course, block);
  run->keys(std::string{'\r', choices.level, choices.speed, choices.line_end, '\r'});
  return run;
}

void race_keys(LessonRig& run, std::string_view text, std::int64_t at_ms, std::int64_t gap_ms) {
  run.rig.host.type(text, gap_ms, kRaceStartMs + at_ms);
}

bool run_until(LessonRig& run, std::int64_t stop_ms) {
  run.rig.host.set_time_limit(kRaceStartMs + stop_ms);
  return run.run();
}

}  // namespace kw::testkit
