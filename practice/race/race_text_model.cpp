/*
 * Splits race lines into arrays counted from 0 and joins a word back together through accessors
 * that count from 1. Each line is checked before it is split, because the splitting loop writes to
 * fixed arrays without testing their bounds.
 */
#include "practice/race/race_text_model.h"

#include "formats/race_text.h"

namespace kw::practice {

std::string RaceTextModel::word_text(int line, int word) const {
  std::string text;
  for (int k = 1; k <= length(line, word); ++k) text += static_cast<char>(code(line, word, k));
  return text;
}

RaceTextModel split_race_text(std::span<const std::string, kRaceLines> lines,
                              RaceTextProblem& problem) {
  RaceTextModel m;
  problem = {};
  for (int i = 0; i < kRaceLines; ++i) {
    const std::string& line = lines[i];
    if (std::string message = formats::race_line_problem(line); !message.empty()) {
      problem = {i + 1, std::move(message)};
      return m;
    }
    int j = 0;
    int k = 0;
    for (char ch : line) {
      if (ch != ' ') {
        m.line_char[i][j][k++] = static_cast<unsigned char>(ch);
      } else {
        // In "Go  on" the first blank stores length 2 and the second stores 0.
        m.word_length[i][j++] = static_cast<i16>(k);
        k = 0;
      }
    }
    // No blank follows the last word, so it is closed here.
    m.word_length[i][j] = static_cast<i16>(k);
    m.word_count[i] = static_cast<i16>(j + 1);
  }
  return m;
}

}  // namespace kw::practice
