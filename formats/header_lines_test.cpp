/*
 * Feeds hand-made header and label lines to the codec and compares the values read together with
 * the whole problem list, so the order and wording of the problems are held fixed too. Lines a
 * case is not about are left blank, zero or empty, which read as 0 without a problem.
 */
#include "formats/header_lines.h"

#include <gtest/gtest.h>

namespace kw::formats {
namespace {

using Problems = std::vector<HeaderProblem>;

// A layout line with no text lines: counts and places blank, then the colour list.
std::string layout_with_colours(const std::string& colours) {
  // The 2 digits of the count and 14 blanks put the first colour entry at character 17.
  return "00" + std::string(14, ' ') + colours;
}

TEST(HeaderLines, SlicesReadAsTheDriverReadsThemAndOddOnesAreNoted) {
  struct Case {
    std::string slice;
    int value;
    bool noted;
  };
  // A blank before the digits is plain padding, but one behind them is noted, although the value
  // still comes out. A sign is noted and still obeyed.
  for (const Case& c : std::vector<Case>{{"12", 12, false},
                                         {" 7", 7, false},
                                         {"  ", 0, false},
                                         {"7 ", 7, true},
                                         {"1a", 1, true},
                                         {"-3", -3, true},
                                         {"+4", 4, true}}) {
    // Two characters and six zeros make 8, the shortest prompt line that adds no problem of its
    // own.
    DecodedHeader d = decode_header(c.slice + "000000", layout_with_colours("99"), "");
    EXPECT_EQ(d.fields.prompt_row, c.value) << c.slice;
    Problems noted;
    if (c.noted) {
      noted.push_back({3, HeaderFault::kNotANumber,
                       "prompt line: characters 1-2 hold \"" + c.slice + "\", not a number"});
    }
    EXPECT_EQ(d.problems, noted) << c.slice;
  }
  // Blanks inside a key code are dropped, as the driver drops them.
  DecodedHeader d =
      decode_header("00000000", layout_with_colours("99"), std::string(32, '0') + "01" + "1 3");
  // The count 01 stands in characters 33-34 and the code in 35-37, so "1 3" gives 13 and not 1.
  EXPECT_EQ(d.fields.accepted_keys, std::vector<int>{13});
  EXPECT_EQ(d.problems, (Problems{{5, HeaderFault::kNotANumber,
                                   "timing line: characters 35-37 hold \"1 3\", not a number"}}));
}

TEST(HeaderLines, AnExplicitColourEntryTakesTheNextEntryEvenOneOf99) {
  // The entries are 0300, 9905, 0114 and 9900: the first claims 9905 as its colours, 0114 stands
  // alone and 9900 ends the list.
  DecodedHeader d = decode_header("00000000", layout_with_colours("0300990501149900"), "");
  EXPECT_EQ(d.fields.colours, (std::vector<HeaderColour>{{3, 0}, {99, 5}, {1, 14}}));
  EXPECT_TRUE(d.problems.empty());
  // So the 99 behind (3, 0) cannot end the list.
  d = decode_header("00000000", layout_with_colours("03009900"), "");
  EXPECT_EQ(d.fields.colours, (std::vector<HeaderColour>{{3, 0}, {99, 0}}));
  EXPECT_EQ(d.problems, (Problems{{4, HeaderFault::kNoEndMark, "colour list has no end mark 99"}}));
}

TEST(HeaderLines, CountsBeyondThePageTablesAreProblems) {
  DecodedHeader d =
      decode_header("00000000", "-1" + std::string(14, ' ') + "9900", std::string(32, '0') + "28");
  EXPECT_TRUE(d.fields.positions.empty());
  EXPECT_TRUE(d.fields.colours.empty());
  // The list keeps the length its count asks for, past the limit of 27, with 0 for the codes the
  // line lacks.
  EXPECT_EQ(d.fields.accepted_keys.size(), 28u);
  EXPECT_EQ(
      d.problems,
      (Problems{
          {4, HeaderFault::kNotANumber, "layout line: characters 1-2 hold \"-1\", not a number"},
          {4, HeaderFault::kTextLineCount, "page has -1 text lines, at most 22"},
          {5, HeaderFault::kShortKeyList, "accepted key list is shorter than its count 28"},
          {5, HeaderFault::kAcceptedKeys, "page accepts 28 keys, at most 27"}}));
}

TEST(HeaderLines, TheBuildersLabelLineGivesItsMessageBack) {
  // The message "X" shows that the builder must put another character first, since a label
  // starting with "X" reads as empty.
  for (const std::optional<std::string>& message :
       {std::optional<std::string>("Press Enter, please."), std::optional<std::string>(""),
        std::optional<std::string>("X")}) {
    EXPECT_EQ(label_message(label_line(message)), message) << *message;
  }
  // No message does not survive the round trip: it is written "X:" and reads back as the empty
  // message.
  EXPECT_EQ(label_line(std::nullopt), "X:");
  EXPECT_EQ(label_message("X:"), "");
}

}  // namespace
}  // namespace kw::formats
