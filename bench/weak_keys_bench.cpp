// The cost of the record of keys and of the races made for the weak keys: the model of each
// key from a keys.csv of 100 000 races and the weak-key course written from it, as "Practise my
// weak keys" does; and what the record adds to the race, a key at a time and at its end.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hub/weak_course.h"
#include "journal/journal_record.h"
#include "journal/key_record.h"
#include "keyboard/layout_files.h"
#include "practice/race/key_log.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr int kRaces = 100'000;
constexpr std::string_view kKeys = "etaoinshrdlucmfwypvbgkjqxz.,;ETAISO0123456789";

// A state directory holding a journal of one race and a keys.csv of `kRaces` races, each with
// 30 characters of `kKeys` (a different choice each race), in which f, j and ; are slow.
fs::path long_record() {
  const fs::path dir = fs::temp_directory_path() / ("kw_weak_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "journal.csv")
      << journal::kHeader << "\n"
      << "2026-12-25T14:03:07+01:00,everyday,2,30,finished,6,288,2,58.5,295.4,49.2,99.3,834,834,"
         "\n";
  std::ofstream out(dir / "keys.csv", std::ios::binary);
  out << journal::kKeysHeader << '\n';
  for (int i = 0; i < kRaces; ++i) {
    journal::KeysRecord race{.time = "2026-12-25T14:03:07+01:00", .course = "everyday", .keys = {}};
    race.keys.push_back({.key = " ", .due = 40, .missed = 0, .ms = 8000, .timed = 40});
    for (std::size_t k = 0; k < 30; ++k) {
      const char c = kKeys[(static_cast<std::size_t>(i) + k * 7) % kKeys.size()];
      const bool slow = c == 'f' || c == 'j' || c == ';';
      const long due = 1 + static_cast<long>((static_cast<std::size_t>(i) + k) % 9);
      const long missed = (i + static_cast<int>(k)) % 5 == 0 ? 1 : 0;
      race.keys.push_back({.key = std::string(1, c),
                           .due = due,
                           .missed = missed,
                           .ms = (due - missed) * (slow ? 600 : 180),
                           .timed = due - missed});
    }
    out << journal::format_keys_record(race);
  }
  return dir;
}

void BM_ModelOf100000Races(benchmark::State& state) {
  const fs::path dir = long_record();
  for (auto _ : state) {
    const hub::WeakKeys keys = hub::weak_keys_of(dir / "journal.csv", 1'798'207'387);
    if (keys.due.empty()) state.SkipWithError("no key due");
    benchmark::DoNotOptimize(keys.due.data());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ModelOf100000Races)->Unit(benchmark::kMillisecond);

// The weak-key course written from `keys`, as "Practise my weak keys" writes it into `dir`.
void write_course(benchmark::State& state, const fs::path& dir, const hub::WeakKeys& keys,
                  const keyboard::Layout& layout) {
  std::string error;
  const auto course = hub::write_weak_course({.base = KEYWISE_COURSE_DIR,
                                              .state_dir = dir,
                                              .dictionary = dir / "no dictionary",
                                              .seed = 1,
                                              .now = 1'798'207'387},
                                             keys, layout, error);
  if (!course) state.SkipWithError(error.c_str());
}

// The whole of "Practise my weak keys" before `practice` starts: the model, then the course.
void BM_ModelAndWeakCourseOf100000Races(benchmark::State& state) {
  const fs::path dir = long_record();
  const keyboard::Layout layout =
      *keyboard::layout_named(keyboard::shipped_layouts(), keyboard::kDefaultLayout);
  for (auto _ : state) {
    write_course(state, dir, hub::weak_keys_of(dir / "journal.csv", 1'798'207'387), layout);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ModelAndWeakCourseOf100000Races)->Unit(benchmark::kMillisecond);

// Its second half alone: the course written from the model.
void BM_WeakCourseOfTheModel(benchmark::State& state) {
  const fs::path dir = long_record();
  const keyboard::Layout layout =
      *keyboard::layout_named(keyboard::shipped_layouts(), keyboard::kDefaultLayout);
  const hub::WeakKeys keys = hub::weak_keys_of(dir / "journal.csv", 1'798'207'387);
  for (auto _ : state) write_course(state, dir, keys, layout);
  fs::remove_all(dir);
}
BENCHMARK(BM_WeakCourseOfTheModel)->Unit(benchmark::kMillisecond);

// What the race does for the record at each judged key.
void BM_KeyRecordPerKey(benchmark::State& state) {
  practice::KeyLog log;
  std::int64_t now = 0;
  std::uint8_t code = 0;
  for (auto _ : state) {
    log.note(code, (code & 7) != 0, now);
    code = static_cast<std::uint8_t>(code * 5 + 33);
    now += 180;
    benchmark::DoNotOptimize(log);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyRecordPerKey);

// What the race does for the record at its end: the line of a race of 40 characters, appended
// in one write.
void BM_KeysLineOfARace(benchmark::State& state) {
  const fs::path path =
      fs::temp_directory_path() / ("kw_weak_bench_line_" + std::to_string(::getpid())) / "keys.csv";
  journal::KeysRecord race{.time = "2026-12-25T14:03:07+01:00", .course = "everyday", .keys = {}};
  for (std::size_t k = 0; k < 40; ++k) {
    race.keys.push_back({.key = std::string(1, kKeys[k % kKeys.size()]),
                         .due = 6,
                         .missed = 1,
                         .ms = 900,
                         .timed = 5});
  }
  for (auto _ : state) {
    if (!journal::append_keys_record(path, race).empty()) state.SkipWithError("cannot append");
  }
  fs::remove_all(path.parent_path());
}
BENCHMARK(BM_KeysLineOfARace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
