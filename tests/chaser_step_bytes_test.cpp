// What a chaser step costs in terminal bytes: the painter's update from the race screen of the
// shipped course before a step to the screen after it, with the strings of xterm-256color in a
// terminal of the usual mode, at every speed the course offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/terminal/screen_painter.h"
#include "platform/terminal/terminal_caps.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/pty_rig.h"
#include "tests/testkit/race_rig.h"

namespace kw::testkit {
namespace {

const std::string kLine = "the baker makes warm buns every morning";

/// The bytes of the painter's updates that a chaser step makes alone (the chaser moved and the
/// typist's cursor did not), in a race at `speed` in which the typist types the first letter
/// and then nothing; the last (the catch) is left out.
std::vector<std::size_t> idle_step_updates(char speed) {
  LessonCourse course;
  copy_course_files(built_course("everyday"), course.path());
  put_race_line(course, 1, kLine);
  auto run = race_rig(course, {.speed = speed});
  race_keys(*run, kLine.substr(0, 1), 0);
  platform::TerminalCaps caps;
  std::string error;
  if (!platform::usual_terminal_caps(caps, error)) {
    ADD_FAILURE() << "no terminal for the strings: " << error;
    return {};
  }
  platform::ScreenPainter painter(std::move(caps));
  const practice::ChaserState& chaser = run->p.race.chaser;
  std::optional<platform::ScreenImage> shown;
  std::pair<int, int> place{0, 0};
  std::vector<std::size_t> sizes;
  run->rig.host.set_watch([&](std::int64_t) {
    const platform::ScreenImage screen = run->rig.pc.screen();
    if (shown && shown->cells == screen.cells && shown->cursor_row == screen.cursor_row &&
        shown->cursor_col == screen.cursor_col && shown->cursor_visible == screen.cursor_visible) {
      return;
    }
    const std::size_t bytes = painter.paint(screen, platform::ScreenImage::kRows, 80).size();
    const bool stepped = std::pair<int, int>{chaser.row_index, chaser.pos} != place;
    if (shown && stepped && shown->cursor_row == screen.cursor_row &&
        shown->cursor_col == screen.cursor_col && shown->cursor_visible == screen.cursor_visible) {
      sizes.push_back(bytes);
    }
    place = {chaser.row_index, chaser.pos};
    shown = screen;
  });
  run_until(*run, 120'000);
  if (!sizes.empty()) sizes.pop_back();
  return sizes;
}

std::size_t median(std::vector<std::size_t> sizes) {
  std::sort(sizes.begin(), sizes.end());
  return sizes.empty() ? 0 : sizes[sizes.size() / 2];
}

TEST(ChaserStepBytes, AnIdleRaceAtEverySpeedSendsNoMoreThanTheStepsChanges) {
  const char* term = std::getenv("TERM");
  const std::optional<std::string> saved_term =
      term ? std::optional<std::string>(term) : std::nullopt;
  setenv("TERM", "xterm-256color", 1);
  for (char speed = 'a'; speed <= 'l'; ++speed) {
    // The typist types the first letter and then nothing: the chaser steps through the wall
    // band to the cursor. A step sends the cells that changed in the picture's three rows, the
    // motions between them, the colours where the picture crosses the band (the cells of each
    // colour drawn together where that is shorter) and the restore of the cursor: 57 bytes at
    // the median. More would mean the painter sends what did not change, or longer motions.
    const std::vector<std::size_t> sizes = idle_step_updates(speed);
    ASSERT_GE(sizes.size(), 10u) << speed;
    EXPECT_LE(median(sizes), 57u) << speed;
  }
  if (saved_term) {
    setenv("TERM", saved_term->c_str(), 1);
  } else {
    unsetenv("TERM");
  }
}

}  // namespace
}  // namespace kw::testkit
