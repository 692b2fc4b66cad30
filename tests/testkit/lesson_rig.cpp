/*
 * Starts `practice` on a course directory and drives its lesson sequence from queued keys.
 * Construction runs start-up, then keys are queued, then `run` plays the sequence until it returns
 * or the script ends; `walk` does these steps in one call. The screen helpers read what the
 * machine shows at that point.
 */
#include "tests/testkit/lesson_rig.h"

#include <fstream>
#include <sstream>

#include "tests/testkit/course_dir.h"
#include "tests/testkit/hub_block.h"

namespace kw::testkit {

std::filesystem::path lesson_fixture(const std::string& name) {
  return source_dir() / "tests/fixtures/lessons" / name;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void LessonCourse::put_page(const std::string& name, const std::string& page) const {
  write(name, read_file(lesson_fixture("pages/" + page)));
}

runtime::SharedBlock lesson_block() {
  return hub_block({.report_flag = 0, .tone_length_factor = 10, .test_table_name = "TIMETEST.DAT"});
}

LessonRig::LessonRig(const LessonCourse& course, const runtime::SharedBlock& block,
                     const platform::MachineSettings& settings)
    : rig(course.path(), settings), p(rt, block) {
  practice::start_up(p);
}

bool LessonRig::run() {
  try {
    practice::run_lesson_sequence(p);
    return true;
  } catch (const platform::ScriptEnded&) {
    // Reached when machine time passes the limit as well as when the keys run out.
    return false;
  }
}

std::string LessonRig::text_at(int row, int col, int len) const {
  const platform::ScreenImage s = screen();
  std::string text;
  // Stops at the right edge: a `len` of 10 from column 75 of an 80-column screen gives 6
  // characters.
  for (int c = col; c < col + len && c <= s.cols; ++c) {
    text += static_cast<char>(s.at(platform::Place1{row, c}).ch);
  }
  return text;
}

std::uint8_t LessonRig::attr_at(int row, int col) const {
  return screen().at(platform::Place1{row, col}).attr;
}

std::unique_ptr<LessonRig> walk(const LessonCourse& course, std::string_view keys,
                                const runtime::SharedBlock& block,
                                const platform::MachineSettings& settings) {
  // The object stays at one address, as `rt` refers to the `rig` inside it.
  auto run = std::make_unique<LessonRig>(course, block, settings);
  run->keys(keys);
  run->returned = run->run();
  return run;
}

}  // namespace kw::testkit
