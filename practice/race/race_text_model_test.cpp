/*
 * Checks the splitter from both sides: how blanks divide a line that fits, and which line and
 * message are reported for one that does not.
 */
#include "practice/race/race_text_model.h"

#include <gtest/gtest.h>

namespace kw::practice {
namespace {

// Sets the first line apart from the other five, which share one text.
std::array<std::string, kRaceLines> six(const std::string& first, const std::string& rest = "a") {
  return {first, rest, rest, rest, rest, rest};
}

TEST(RaceTextModel, EveryBlankEndsAWord) {
  RaceTextProblem problem;
  const RaceTextModel m = split_race_text(six("Go  on a", "x"), problem);
  EXPECT_EQ(problem.line, 0);
  ASSERT_EQ(m.words(1), 4);
  EXPECT_EQ(m.word_text(1, 1), "Go");
  EXPECT_EQ(m.length(1, 2), 0);  // between the two blanks
  EXPECT_EQ(m.word_text(1, 3), "on");
  EXPECT_EQ(m.word_text(1, 4), "a");
  EXPECT_EQ(m.code(1, 1, 1), 'G');
  EXPECT_EQ(m.words(6), 1);
  EXPECT_EQ(m.word_text(6, 1), "x");
}

TEST(RaceTextModel, LinesThatDoNotFitAreNamed) {
  // Exactly at the limit of 14 words; the next case adds " o" to make 15.
  const std::string fourteen = "a b c d e f g h i j k l m n";
  struct Case {
    std::string line;
    std::string message;  // empty: the line fits
  };
  for (const Case& c :
       {Case{fourteen, ""}, Case{fourteen + " o", "has more than 14 words"},
        Case{std::string(18, 'w'), ""},
        Case{std::string(19, 'w'), "has a word of more than 18 characters"},
        Case{" a", "begins with a blank"}, Case{"a ", "ends with a blank"}, Case{"", "is empty"}}) {
    RaceTextProblem problem;
    const RaceTextModel m = split_race_text(six("a", c.line), problem);
    EXPECT_EQ(problem.message, c.message) << c.line;
    EXPECT_EQ(problem.line, c.message.empty() ? 0 : 2) << c.line;
    if (c.message.empty()) {
      // Without a blank, rfind gives npos, and npos + 1 wraps to 0, so the whole line is expected.
      EXPECT_EQ(m.word_text(2, m.words(2)), c.line.substr(c.line.rfind(' ') + 1)) << c.line;
    }
  }
}

}  // namespace
}  // namespace kw::practice
