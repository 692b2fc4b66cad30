#include "formats/race_text.h"

namespace kw::formats {

RaceTextFile race_text_file(i16 drill_level) {
  return drill_level >= 1 && drill_level <= 3 ? kRaceTextFiles[drill_level - 1] : kRaceTextFiles[0];
}

std::string race_line_problem(std::string_view line) {
  if (line.empty()) return "is empty";
  if (line.front() == ' ') return "begins with a blank";
  if (line.back() == ' ') return "ends with a blank";
  int words = 1;
  int chars = 0;
  for (char ch : line) {
    if (ch != ' ') {
      if (++chars > kMaxRaceWordChars) return "has a word of more than 18 characters";
    } else if (++words > kMaxRaceWords) {
      return "has more than 14 words";
    } else {
      chars = 0;
    }
  }
  return "";
}

}  // namespace kw::formats
