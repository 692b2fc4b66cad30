// The teacher's report on a class of 40 learners with a year of races each (2 000 races, every
// one with its record of keys): read and drawn as the terminal shows it, and read and written as
// the HTML page, as `keywise class report` does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hub/class_page.h"
#include "hub/class_report.h"
#include "hub/class_table.h"
#include "journal/journal_record.h"
#include "journal/key_record.h"
#include "keyboard/layout_files.h"
#include "tests/testkit/rig.h"

namespace kw {
namespace {

constexpr int kLearners = 40;
constexpr int kRaces = 2'000;

// A race's time on day `day` of 2027 (from 0), at `minute` past nine.
std::string race_time(int day, int minute) {
  char text[64];
  std::snprintf(text, sizeof text, "2027-%02d-%02dT09:%02d:00+01:00", 1 + day / 28, 1 + day % 28,
                minute % 60);
  return text;
}

// The class folder: each learner's journal and keys of `kRaces` races over 336 days.
std::filesystem::path big_class() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kw_class_bench_" + std::to_string(::getpid()));
  const std::string letters = "etaoinshrdlcumwfgypbvkjxqz,.;";
  for (int l = 0; l < kLearners; ++l) {
    const std::filesystem::path folder = dir / ("learner" + std::to_string(l));
    std::filesystem::create_directories(folder);
    std::ofstream journal(folder / "journal.csv", std::ios::binary);
    std::ofstream keys(folder / "keys.csv", std::ios::binary);
    journal << journal::kHeader << '\n';
    keys << journal::kKeysHeader << '\n';
    for (int i = 0; i < kRaces; ++i) {
      journal::Record r;
      r.time = race_time(i * 336 / kRaces, i);
      r.course = "everyday";
      r.level = 1 + i % 3;
      r.speed = 20 + 5 * (l % 8);
      r.lines = 6;
      r.points = 300 + i % 400;
      r.total = r.points;
      r.missed =
          std::string(static_cast<std::size_t>(i % 4), letters[static_cast<std::size_t>(i % 26)]);
      journal::set_measures(r, {.chars = 250 + i % 50,
                                .elapsed_ms = 40'000 + (i * 7 + l) % 30'000,
                                .judged_keys = 260 + i % 50,
                                .errors = i % 4});
      journal << journal::format_record(r);
      journal::KeysRecord k{.time = r.time, .course = r.course, .keys = {}};
      for (std::size_t c = 0; c < letters.size(); ++c) {
        const long due = 3 + static_cast<long>((c + static_cast<std::size_t>(i)) % 9);
        k.keys.push_back({.key = std::string(1, letters[c]),
                          .due = due,
                          .missed = (i + static_cast<int>(c)) % 7 == 0 ? 1 : 0,
                          .ms = 250 * (due - 1),
                          .timed = due - 1});
      }
      keys << journal::format_keys_record(k);
    }
  }
  return dir;
}

const std::filesystem::path& class_dir() {
  static const std::filesystem::path dir = big_class();
  return dir;
}

hub::ReportOptions options() {
  hub::ReportOptions o;
  o.today = "2027-12-01";
  o.layout = *keyboard::layout_named(keyboard::shipped_layouts(), keyboard::kDefaultLayout);
  return o;
}

void BM_ClassReportInTheTerminal(benchmark::State& state) {
  testkit::Rig rig(std::filesystem::temp_directory_path());
  runtime::SharedBlock block;
  block.machine_type = 2;
  block.display_flag = 2;  // the plain look: no colour scheme file to read
  hub::HubScreen screen(rig.rt, block);
  for (auto _ : state) {
    std::string error;
    const auto report = hub::read_class_report(class_dir(), options(), error);
    if (!report) state.SkipWithError(error.c_str());
    hub::draw_class_page(screen, *report, 0);
    rig.pc.refresh();
    benchmark::DoNotOptimize(report->learners.size());
  }
}
BENCHMARK(BM_ClassReportInTheTerminal)->Unit(benchmark::kMillisecond);

void BM_ClassReportAsHtml(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    const auto report = hub::read_class_report(class_dir(), options(), error);
    if (!report) state.SkipWithError(error.c_str());
    const std::string page = hub::class_page(*report, options().layout);
    benchmark::DoNotOptimize(page.size());
  }
}
BENCHMARK(BM_ClassReportAsHtml)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kw

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(kw::class_dir());
  return 0;
}
