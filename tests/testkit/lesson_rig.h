#pragma once
// What the tests of the lesson sequence and the race set-up share: a copy of the fixture course
// in a directory of its own, and `practice` started on it headless, ready to run the sequence.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine_settings.h"
#include "platform/screen_image.h"
#include "practice/lessons/lesson_sequence.h"
#include "practice/program/practice.h"
#include "runtime/runtime.h"
#include "runtime/shared_block.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"

namespace kw::testkit {

/// The fixture files of the lesson tests, "tests/fixtures/lessons/" + `name`.
std::filesystem::path lesson_fixture(const std::string& name);

/// The whole of the file at `path` (the empty text when it cannot be read).
std::string read_file(const std::filesystem::path& path);

/// A copy of the fixture course that a test may change.
struct LessonCourse : CourseDir {
  LessonCourse() : CourseDir("lessons", lesson_fixture("course")) {}
  /// Replaces the file `name` by the fixture "pages/" + `page`.
  void put_page(const std::string& name, const std::string& page) const;
};

/// The shared block the hub hands over for the lesson sequence on a colour machine of type 2.
runtime::SharedBlock lesson_block();

/// `practice` started on a course, headless.
struct LessonRig {
  explicit LessonRig(const LessonCourse& course, const runtime::SharedBlock& block = lesson_block(),
                     const platform::MachineSettings& settings = {});

  /// Runs the lesson sequence until it returns (true) or waits for a key the script does not
  /// have (false). The sequence starts from its beginning at every call.
  bool run();
  /// Queues keys one second apart, after the keys already queued.
  void keys(std::string_view text) { rig.host.type(text, 1000); }

  platform::ScreenImage screen() const { return rig.pc.screen(); }
  /// The text of `row` (from 1) from column `col` (from 1), `len` characters.
  std::string text_at(int row, int col, int len) const;
  std::uint8_t attr_at(int row, int col) const;

  Rig rig;
  runtime::Runtime& rt = rig.rt;
  practice::Practice p;
  bool returned = false;  ///< the last `walk` ended with the sequence returning
};

/// `practice` started on `course` and the lesson sequence run with `keys`, one second apart.
std::unique_ptr<LessonRig> walk(const LessonCourse& course, std::string_view keys,
                                const runtime::SharedBlock& block = lesson_block(),
                                const platform::MachineSettings& settings = {});

}  // namespace kw::testkit
