// In-process figures: what one keystroke's update costs in the emulated PC and in the terminal
// host's drawing, without a terminal or a process around them.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/screen_painter.h"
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

// The terminal host draws a screen whose cursor moved on by one column (a correct race key)
// with the sequences of TERM; the figure beside the time is the bytes sent per update.
void BM_PaintCursorStep(benchmark::State& state) {
  platform::TerminalCaps caps;
  std::string error;
  if (!platform::load_terminal_caps(STDOUT_FILENO, caps, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::ScreenPainter painter(std::move(caps));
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

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
