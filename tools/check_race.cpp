// The race texts "RAND1" to "RAND3": 24 records of the level's length, each a line the
// keystroke loop can hold (at most 14 words of at most 18 characters, single blanks).

#include "formats/race_text.h"
#include "tools/check_support.h"
#include "tools/course_check.h"

namespace kw::tools {

void check_race_texts(const CourseDir& dir, Faults& faults) {
  for (const formats::RaceTextFile& race : formats::kRaceTextFiles) {
    if (auto bytes = dir.require_records(race.name, faults)) {
      add_faults(faults, race.name, formats::race_text_faults(race, *bytes));
    }
  }
}

}  // namespace kw::tools
