#include "practice/race/race_text_model.h"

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
    if (line.empty() || line.front() == ' ' || line.back() == ' ') {
      problem = {i + 1, line.empty()          ? "is empty"
                        : line.front() == ' ' ? "begins with a blank"
                                              : "ends with a blank"};
      return m;
    }
    int j = 0;
    int k = 0;
    for (char ch : line) {
      if (ch != ' ') {
        if (k == kMaxWordChars) {
          problem = {i + 1, "has a word of more than 18 characters"};
          return m;
        }
        m.line_char[i][j][k++] = static_cast<unsigned char>(ch);
        continue;
      }
      m.word_length[i][j] = static_cast<i16>(k);
      if (++j == kMaxWords) {
        problem = {i + 1, "has more than 14 words"};
        return m;
      }
      k = 0;
    }
    m.word_length[i][j] = static_cast<i16>(k);
    m.word_count[i] = static_cast<i16>(j + 1);
  }
  return m;
}

}  // namespace kw::practice
