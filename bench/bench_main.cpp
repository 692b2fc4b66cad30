// In-process figures: what one keystroke's update costs in the emulated PC and in the terminal
// host's drawing, without a terminal or a process around them.

#include <benchmark/benchmark.h>
#include <curses.h>

#include <cstdio>
#include <cstdlib>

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

// The terminal host draws a screen whose cursor moved on by one column (a correct race key),
// into an ncurses screen that writes to a scratch file; the figure is the bytes sent per update.
void BM_PaintCursorStep(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LINES", "25", 1);  // the size of the screen, as no terminal tells it
  setenv("COLUMNS", "80", 1);
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  SCREEN* screen = newterm(nullptr, out, in);
  if (screen == nullptr) {
    state.SkipWithError("no terminal description for xterm-256color");
    return;
  }
  platform::ScreenPainter painter;
  platform::ScreenImage image;
  image.cells.assign(platform::ScreenImage::kRows * image.cols, platform::Cell{});
  image.cursor_row = 2;
  painter.paint(image);
  std::fflush(out);
  const long start = std::ftell(out);
  for (auto _ : state) {
    image.cursor_col = image.cursor_col == 60 ? 20 : image.cursor_col + 1;
    painter.paint(image);
  }
  std::fflush(out);
  state.counters["bytes_per_update"] =
      benchmark::Counter(double(std::ftell(out) - start) / double(state.iterations()));
  endwin();
  delscreen(screen);
  std::fclose(out);
  std::fclose(in);
}
BENCHMARK(BM_PaintCursorStep);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
