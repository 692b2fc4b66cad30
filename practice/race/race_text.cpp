/*
 * Draws the lines of a race from the text file of its level, or keeps those of the last race, and
 * prints them in either case. The generator is seeded before the first draw, from a number of at
 * most two digits.
 */
#include "practice/race/race_text.h"

#include <algorithm>
#include <span>

#include "formats/race_text.h"
#include "runtime/text.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

constexpr i16 kRaceTextFile = 2;

// Record r = (u x 32160 rounded) MOD 24 + 1 for u uniform in [0, 1), drawn again while r is
// one of the records already chosen.
i16 draw_record(RacePractice& p, std::span<const i16> chosen) {
  for (;;) {
    // For u = 0.5 the product is 16080, which is 0 MOD 24 and gives record 1. The factor keeps the
    // product below 32767.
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
    formats::open_race_text(p.rt.files(), kRaceTextFile, file);
    p.rt.randomize(seed);
    for (std::size_t i = 0; i < r.race_lines.size(); ++i) {
      // Compares with this race's first i draws only, so numbers left from the last race exclude
      // nothing.
      r.chosen_records[i] = draw_record(p, std::span(r.chosen_records).first(i));
      r.race_lines[i] =
          formats::read_race_line(p.rt.files(), kRaceTextFile, file, r.chosen_records[i]);
    }
  }
  for (std::size_t i = 0; i < r.race_lines.size(); ++i) {
    screen::print_at(p, static_cast<i16>(3 * (i + 1)), 21, p.colours.drill_text_attr,
                     r.race_lines[i]);
  }
}

}  // namespace kw::practice
