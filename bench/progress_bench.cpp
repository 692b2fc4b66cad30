// The progress page's cost on a long journal: reading a journal of 100 000 races and drawing
// its first page (the charts), as `keywise progress` does, on the headless PC.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hub/progress_pages.h"
#include "journal/journal_file.h"
#include "keyboard/layout_files.h"
#include "tests/testkit/rig.h"

namespace kw {
namespace {

constexpr int kRaces = 100'000;

// A journal of `kRaces` races of two courses, all levels and speeds, with a few missed keys.
std::filesystem::path long_journal() {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kw_progress_bench_" + std::to_string(::getpid()));
  std::ofstream out(path, std::ios::binary);
  out << journal::kHeader << '\n';
  for (int i = 0; i < kRaces; ++i) {
    journal::Record r;
    r.time = "2026-12-25T14:03:07+01:00";
    r.course = i % 3 == 0 ? "home-row" : "everyday";
    r.level = 1 + i % 3;
    r.speed = 10 + 5 * (i % 15);
    r.outcome = static_cast<journal::Outcome>(i % 3);
    r.lines = i % 7;
    r.points = 300 + i % 400;
    r.total = r.points;
    r.missed = std::string(static_cast<std::size_t>(i % 4), static_cast<char>('a' + i % 26));
    journal::set_measures(r, {.chars = 100 + i % 200,
                              .elapsed_ms = 30'000 + i % 40'000,
                              .judged_keys = 110 + i % 200,
                              .errors = i % 4});
    out << journal::format_record(r);
  }
  return path;
}

runtime::SharedBlock ansi_block() {
  runtime::SharedBlock b;
  b.machine_type = 2;
  b.display_flag = 2;  // the plain look: no colour scheme file to read
  return b;
}

void BM_ProgressPageOf100000Races(benchmark::State& state) {
  const std::filesystem::path path = long_journal();
  testkit::Rig rig(std::filesystem::temp_directory_path());
  hub::HubScreen screen(rig.rt, ansi_block());
  const keyboard::Layout layout =
      *keyboard::layout_named(keyboard::shipped_layouts(), keyboard::kDefaultLayout);
  for (auto _ : state) {
    const hub::ProgressViews views =
        hub::read_progress(path, {}, "everyday", hub::kChartRaces, layout, 0);
    if (!views.error.empty()) state.SkipWithError(views.error.c_str());
    hub::draw_progress_page(screen, views.every_course, 0, layout);
    rig.pc.refresh();
    benchmark::DoNotOptimize(views.every_course.races);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ProgressPageOf100000Races)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
