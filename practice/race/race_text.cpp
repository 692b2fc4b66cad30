#include "practice/race/race_text.h"

#include <algorithm>
#include <span>

#include "formats/race_text.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

constexpr i16 kRaceTextFile = 2;

[[noreturn]] void bad_text_file(const char* name, const std::string& message) {
  throw runtime::RuntimeError{runtime::kBadData, name, 0, message};
}

// Record r = (u x 32160 rounded) MOD 24 + 1 for u uniform in [0, 1), drawn again while r is
// one of the records already chosen.
i16 draw_record(RacePractice& p, std::span<const i16> chosen) {
  for (;;) {
    const i16 r =
        static_cast<i16>(runtime::to_int16(p.rt.rnd() * 32160) % formats::kRaceTextRecords + 1);
    if (std::ranges::find(chosen, r) == chosen.end()) return r;
  }
}

}  // namespace

void pick_race_text(RacePractice& p) {
  RaceState& r = p.race;
  if (r.keep_text != 1) {
    const long seed = static_cast<long>(runtime::val(runtime::right(p.rt.clock_text(), 2)));
    const formats::RaceTextFile file = formats::race_text_file(r.drill_level);
    runtime::FileTable& f = p.rt.files();
    f.open_random(kRaceTextFile, file.name, file.record_length);
    if (f.record_count(kRaceTextFile) < formats::kRaceTextRecords) {
      bad_text_file(file.name, "holds " + std::to_string(f.record_count(kRaceTextFile)) +
                                   " records of " + std::to_string(file.record_length) +
                                   " characters, a race needs " +
                                   std::to_string(formats::kRaceTextRecords));
    }
    p.rt.randomize(seed);
    for (std::size_t i = 0; i < r.race_lines.size(); ++i) {
      r.chosen_records[i] = draw_record(p, std::span(r.chosen_records).first(i));
      r.race_lines[i] = without_trailing_blanks(f.get(kRaceTextFile, r.chosen_records[i]));
      if (r.race_lines[i].empty()) {
        bad_text_file(file.name, "record " + std::to_string(r.chosen_records[i]) + " is blank");
      }
    }
  }
  for (std::size_t i = 0; i < r.race_lines.size(); ++i) {
    screen::print_at(p, static_cast<i16>(3 * (i + 1)), 21, p.colours.drill_text_attr,
                     r.race_lines[i]);
  }
}

const char* race_text_file_name(i16 drill_level) {
  return formats::race_text_file(drill_level).name;
}

std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace kw::practice
