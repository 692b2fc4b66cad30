#pragma once
// What the tests of the lesson sequence and the race set-up share: a copy of the fixture course
// in a directory of its own, and `practice` started on it headless, ready to run the sequence.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/screen_image.h"
#include "practice/lessons/lesson_sequence.h"
#include "practice/program/practice.h"
#include "runtime/runtime.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/hub_block.h"
#include "tests/testkit/rig.h"

namespace kw::testkit {

/// The fixture files of the lesson tests, "tests/fixtures/lessons/" + `name`.
inline std::filesystem::path lesson_fixture(const std::string& name) {
  const char* source = std::getenv("KEYWISE_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "tests/fixtures/lessons" / name;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A copy of the fixture course that a test may change.
struct LessonCourse : CourseDir {
  LessonCourse() : CourseDir("lessons", lesson_fixture("course")) {}
  /// Replaces the file `name` by the fixture "pages/" + `page`.
  void put_page(const std::string& name, const std::string& page) const {
    write(name, read_file(lesson_fixture("pages/" + page)));
  }
};

/// The shared block the hub hands over for the lesson sequence on a colour machine of type 2.
inline runtime::SharedBlock lesson_block() {
  return hub_block({.report_flag = 0, .tone_length_factor = 10, .test_table_name = "TIMETEST.DAT"});
}

/// `practice` started on a course, headless.
struct LessonRig {
  explicit LessonRig(const LessonCourse& course, const runtime::SharedBlock& block = lesson_block(),
                     const platform::MachineSettings& settings = {})
      : rig(settings), rt(rig.pc, course.path()), p(rt, block) {
    practice::start_up(p);
  }

  /// Runs the lesson sequence until it returns (true) or waits for a key the script does not
  /// have (false). The sequence starts from its beginning at every call.
  bool run() {
    try {
      practice::run_lesson_sequence(p);
      return true;
    } catch (const platform::ScriptEnded&) {
      return false;
    }
  }
  /// Queues keys one second apart, after the keys already queued.
  void keys(std::string_view text) { rig.host.type(text, 1000); }

  platform::ScreenImage screen() const { return rig.pc.screen(); }
  /// The text of `row` (from 1) from column `col` (from 1), `len` characters.
  std::string text_at(int row, int col, int len) const {
    const platform::ScreenImage s = screen();
    std::string text;
    for (int c = col; c < col + len && c <= s.cols; ++c) {
      text += static_cast<char>(s.at(platform::Place1{row, c}).ch);
    }
    return text;
  }
  std::uint8_t attr_at(int row, int col) const {
    return screen().at(platform::Place1{row, col}).attr;
  }

  Rig rig;
  runtime::Runtime rt;
  practice::Practice p;
  bool returned = false;  ///< the last `walk` ended with the sequence returning
};

/// `practice` started on `course` and the lesson sequence run with `keys`, one second apart.
inline std::unique_ptr<LessonRig> walk(const LessonCourse& course, std::string_view keys,
                                       const runtime::SharedBlock& block = lesson_block(),
                                       const platform::MachineSettings& settings = {}) {
  auto run = std::make_unique<LessonRig>(course, block, settings);
  run->keys(keys);
  run->returned = run->run();
  return run;
}

}  // namespace kw::testkit
