#pragma once
// The six race lines held as words and characters, as the keystroke loop judges them: a word is
// a run of characters between blanks, and two blanks in a row hold an empty word between them.

#include <array>
#include <span>
#include <string>

#include "formats/race_text.h"
#include "platform/int16.h"

namespace kw::practice {

/// Race lines, most words a line holds and most characters a word holds.
inline constexpr int kRaceLines = 6;
inline constexpr int kMaxWords = formats::kMaxRaceWords;
inline constexpr int kMaxWordChars = formats::kMaxRaceWordChars;

struct RaceTextModel {
  std::array<i16, kRaceLines> word_count{};  ///< words of line i (from 0)
  /// Characters of word j of line i; 0 for an empty word.
  std::array<std::array<i16, kMaxWords>, kRaceLines> word_length{};
  /// Code of character k of word j of line i.
  std::array<std::array<std::array<i16, kMaxWordChars>, kMaxWords>, kRaceLines> line_char{};

  /// word_count(line), line from 1.
  i16 words(int line) const { return word_count[line - 1]; }
  /// word_length(line, word), both from 1.
  i16 length(int line, int word) const { return word_length[line - 1][word - 1]; }
  /// line_char(line, word, k), all from 1.
  i16 code(int line, int word, int k) const { return line_char[line - 1][word - 1][k - 1]; }
  /// The characters of word `word` of line `line`.
  std::string word_text(int line, int word) const;
  bool operator==(const RaceTextModel&) const = default;
};

/// What `split_race_text` found wrong with a line (line 0 when all lines fit).
struct RaceTextProblem {
  int line = 0;         ///< the line, from 1
  std::string message;  ///< what does not fit
};

/// Splits the six lines into words at every blank. A line that does not fit the model
/// (`formats::race_line_problem`) leaves `problem` naming it; the model then holds the lines
/// before it.
RaceTextModel split_race_text(std::span<const std::string, kRaceLines> lines,
                              RaceTextProblem& problem);

}  // namespace kw::practice
