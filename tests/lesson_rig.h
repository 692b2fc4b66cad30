#pragma once
// What the tests of the lesson sequence and the race set-up share: a copy of the fixture course
// in a directory of its own, and `practice` started on it headless, ready to run the sequence.

#include <gtest/gtest.h>
#include <unistd.h>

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
class LessonCourse {
 public:
  LessonCourse() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ =
        std::filesystem::temp_directory_path() / ("kw_lessons_" + std::to_string(::getpid()) + "_" +
                                                  test->test_suite_name() + "_" + test->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    for (const auto& entry : std::filesystem::directory_iterator(lesson_fixture("course"))) {
      std::filesystem::copy(entry.path(), dir_ / entry.path().filename());
    }
  }
  ~LessonCourse() { std::filesystem::remove_all(dir_); }
  LessonCourse(const LessonCourse&) = delete;
  LessonCourse& operator=(const LessonCourse&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  /// Replaces (or adds) the file `name` of the course.
  void put(const std::string& name, const std::string& contents) const {
    std::ofstream(dir_ / name, std::ios::binary) << contents;
  }
  /// Replaces the file `name` by the fixture "pages/" + `page`.
  void put_page(const std::string& name, const std::string& page) const {
    put(name, read_file(lesson_fixture("pages/" + page)));
  }
  void remove(const std::string& name) const { std::filesystem::remove(dir_ / name); }
  std::string read(const std::string& name) const { return read_file(dir_ / name); }

 private:
  std::filesystem::path dir_;
};

/// The shared block the hub hands over for the lesson sequence on a colour machine of type 2.
inline runtime::SharedBlock lesson_block() {
  runtime::SharedBlock b;
  b.menu_choice = runtime::kLessons;
  b.speed_setting = 4;
  b.background_colour = 1;
  b.delay_scale = 1;
  b.machine_type = 2;
  b.colour_file_name = "CTABLE1.DAT";
  b.test_table_name = "TIMETEST.DAT";
  b.tone_length_factor = 10;
  return b;
}

/// `practice` started on a course, headless.
struct LessonRig {
  explicit LessonRig(const LessonCourse& course, const runtime::SharedBlock& block = lesson_block(),
                     const platform::MachineSettings& settings = {})
      : rig(settings), rt(rig.pc, course.dir()), p(rt, block) {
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
    for (int c = col - 1; c < col - 1 + len && c < s.cols; ++c) {
      text += static_cast<char>(s.at(row - 1, c).ch);
    }
    return text;
  }
  std::uint8_t attr_at(int row, int col) const { return screen().at(row - 1, col - 1).attr; }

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
