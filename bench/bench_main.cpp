// In-process figures: what one keystroke's update costs in the emulated PC and in the terminal
// host's drawing, without a terminal or a process around them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bench/race_screens.h"
#include "platform/terminal/screen_painter.h"
#include "tests/testkit/pty_rig.h"
#include "tests/testkit/rig.h"

namespace kw {
namespace {

constexpr std::uint16_t kColourSegment = 0xB800;

// One cell of display memory changes and the PC hands the new screen to its host, as after
// every key that the programs echo.
void BM_RefreshAfterOneCell(benchmark::State& state) {
  testkit::Rig rig;
  std::uint8_t ch = 'a';
  for (auto _ : state) {
    rig.pc.poke(kColourSegment, 2 * (3 * 80 + 21), ch);
    ch = ch == 'z' ? 'a' : ch + 1;
    rig.pc.refresh();
  }
  benchmark::DoNotOptimize(rig.host.shows());
}
BENCHMARK(BM_RefreshAfterOneCell);

// The painter with the sequences of TERM for a terminal in its usual mode (whatever the
// benchmark's output goes to), or nothing (and the benchmark skipped) without them.
std::optional<platform::ScreenPainter> terminal_painter(benchmark::State& state) {
  platform::TerminalCaps caps;
  std::string error;
  if (!platform::usual_terminal_caps(caps, error)) {
    state.SkipWithError(error.c_str());
    return std::nullopt;
  }
  return platform::ScreenPainter(std::move(caps));
}

// The screens of an idle race on the shipped course, before each chaser step.
const std::vector<platform::ScreenImage>& race_screens() {
  static const std::vector<platform::ScreenImage> screens =
      bench::idle_race_screens(KEYWISE_COURSE_DIR);
  return screens;
}

// The terminal host draws a screen whose cursor moved on by one column (a correct race key)
// with the sequences of TERM; the figure beside the time is the bytes sent per update.
void BM_PaintCursorStep(benchmark::State& state) {
  std::optional<platform::ScreenPainter> made = terminal_painter(state);
  if (!made) return;
  platform::ScreenPainter& painter = *made;
  platform::ScreenImage image;
  image.cells.assign(platform::ScreenImage::kRows * image.cols, platform::Cell{});
  image.cursor_row = 2;
  painter.paint(image, platform::ScreenImage::kRows, 80);
  std::size_t bytes = 0;
  for (auto _ : state) {
    image.cursor_col = image.cursor_col == 60 ? 20 : image.cursor_col + 1;
    bytes += painter.paint(image, platform::ScreenImage::kRows, 80).size();
  }
  state.counters["bytes_per_update"] = double(bytes) / double(state.iterations());
}
BENCHMARK(BM_PaintCursorStep);

// The whole race screen drawn afresh, as after a resize: the bytes of one full paint.
void BM_RepaintRaceScreen(benchmark::State& state) {
  std::optional<platform::ScreenPainter> painter = terminal_painter(state);
  const std::vector<platform::ScreenImage>& screens = race_screens();
  if (!painter || screens.size() < 10) {
    if (painter) state.SkipWithError("no race on the course");
    return;
  }
  const platform::ScreenImage& screen = screens[screens.size() / 2];
  std::size_t bytes = 0;
  for (auto _ : state) {
    painter->invalidate();
    bytes = painter->paint(screen, platform::ScreenImage::kRows, 80).size();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_RepaintRaceScreen);

// The chaser's steps of an idle race, each drawn over the one before: the bytes of a step's
// update, median and largest.
void BM_PaintChaserStep(benchmark::State& state) {
  std::optional<platform::ScreenPainter> painter = terminal_painter(state);
  const std::vector<platform::ScreenImage>& screens = race_screens();
  if (!painter || screens.size() < 10) {
    if (painter) state.SkipWithError("no race on the course");
    return;
  }
  std::vector<std::size_t> sizes;
  for (auto _ : state) {
    sizes.clear();
    painter->paint(screens.front(), platform::ScreenImage::kRows, 80);
    for (std::size_t i = 1; i < screens.size(); ++i) {
      sizes.push_back(painter->paint(screens[i], platform::ScreenImage::kRows, 80).size());
    }
  }
  std::sort(sizes.begin(), sizes.end());
  state.counters["steps"] = double(sizes.size());
  state.counters["bytes_median"] = double(sizes[sizes.size() / 2]);
  state.counters["bytes_max"] = double(sizes.back());
}
BENCHMARK(BM_PaintChaserStep);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
