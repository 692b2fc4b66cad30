/*
 * Checks the page header code of formats/, for the most part through the decode_header wrapper.
 * One test decodes hand-written lines, one encodes fields and reads them back, and one feeds
 * damaged lines and compares the exact problems. The last covers label_message, which does not use
 * the header at all.
 */
#include "tools/page_header.h"

#include <gtest/gtest.h>

namespace kw::tools {
namespace {

using Problems = std::vector<std::pair<int, std::string>>;

TEST(PageHeader, DecodesEveryFieldFromItsPositions) {
  // Prompt at row 22, column 3, keep 1, marker 2; three lines at (2,5), (7,33), (9,33); line 1
  // in colour 14, line 3 explicitly yellow on magenta; clear rows 12-13, echo 1, a pause of
  // 9 units after line 2; cursor and wait flags set; Enter and blank accepted.
  Problems problems;
  // After the first 16 characters, the second line holds the positions 0205 0733 0933 and the
  // colour pairs 0114 0300 0514, closed by 99. The third ends in 1 1 02 013 032: two flags, a
  // count of two and two key codes of three digits.
  formats::HeaderFields h = decode_header({"22031200Press a key",
                                           "0300250112341234020507330933011403000514"
                                           "9900",
                                           "1213000000100002090000000000001102013032"},
                                          problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(h.prompt_row, 22);
  EXPECT_EQ(h.prompt_col, 3);
  EXPECT_EQ(h.prompt_keep, 1);
  EXPECT_EQ(h.marker_mode, 2);
  EXPECT_EQ(h.prompt_text, "Press a key");
  EXPECT_EQ(h.line_count, 3);
  EXPECT_EQ(h.message_row, 25);
  EXPECT_EQ(h.message_col, 1);
  EXPECT_EQ(h.echo_row, 12);
  EXPECT_EQ(h.wait_col, 34);
  EXPECT_EQ(h.positions, (std::vector<platform::Place1>{{2, 5}, {7, 33}, {9, 33}}));
  EXPECT_EQ(h.colours, (std::vector<formats::HeaderColour>{{1, 14}, {3, 0}, {5, 14}}));
  EXPECT_EQ(h.clear_from, 12);
  EXPECT_EQ(h.clear_to, 13);
  EXPECT_EQ(h.echo_mode, 1);
  EXPECT_EQ(h.pauses[0], (formats::HeaderPause{2, 9}));
  EXPECT_EQ(h.show_cursor, 1);
  EXPECT_EQ(h.wait_flag, 1);
  EXPECT_EQ(h.accepted_keys, (std::vector<int>{13, 32}));
}

TEST(PageHeader, EncodingReadsBackTheSame) {
  formats::HeaderFields h;
  h.prompt_row = 23;
  h.prompt_col = 6;
  h.marker_mode = 1;
  h.prompt_text = "C = choose again";
  h.line_count = 2;
  h.message_row = 25;
  h.message_col = 6;
  h.positions = {{5, 23}, {7, 11}};
  h.colours = {{1, 14}, {2, 0}, {15, 4}};
  h.clear_from = 99;
  h.clear_to = 25;
  h.pauses[0] = {1, 3};
  h.wait_flag = 1;
  h.accepted_keys = {67, 82, 69, 99, 114, 101};
  Problems problems;
  auto lines = formats::encode_header(h);
  EXPECT_EQ(decode_header(lines, problems), h);
  // Equal fields are not enough: an encoder that left out the end mark or shortened the key list
  // would leave a problem here.
  EXPECT_TRUE(problems.empty());
  EXPECT_TRUE(formats::unencodable(h).empty());
  // Two values are put out of range at once, to show that both are reported, message column before
  // key code.
  h.message_col = 100;
  h.accepted_keys.push_back(300);
  EXPECT_EQ(formats::unencodable(h),
            (std::vector<std::string>{"message column 100 is outside 0..99",
                                      "key code 300 is outside 0..255"}));
}

TEST(PageHeader, ReportsWhatTheDriverWouldMisread) {
  Problems problems;
  formats::HeaderFields h = decode_header(
      {"0000", "01002501000000000203", "0000000000000000000000000000000103065"}, problems);
  EXPECT_EQ(h.prompt_text, "");
  // The third line ends in 03 065, a count of three with one code behind it, so the other two keys
  // read as 0.
  EXPECT_EQ(h.accepted_keys, (std::vector<int>{65, 0, 0}));
  EXPECT_EQ(problems, (Problems{{3, "prompt line has 4 characters, at least 8"},
                                {4, "colour list has no end mark 99"},
                                {5, "accepted key list is shorter than its count 3"}}));
  // decode_header appends, so without this the three problems above would still be in the list.
  problems.clear();
  decode_header({"1a000000",
                 "0000250100000000"
                 "9900",
                 ""},
                problems);
  // Only the damaged row is expected: the empty third line adds no problem of its own.
  EXPECT_EQ(problems, (Problems{{3, "prompt line: characters 1-2 hold \"1a\", not a number"}}));
}

TEST(PageHeader, LabelGivesTheStatusMessage) {
  struct Case {
    std::string line;
    // Nothing means the line is no label; an empty string means a label without a message.
    std::optional<std::string> message;
  };
  // After a leading "-" the message is the text up to the colon; another first character gives an
  // empty message. A colon that comes only after 80 characters does not count.
  for (const Case& c : {Case{"-Please press 1, 2 or 3.: level", "Please press 1, 2 or 3."},
                        {"XAnything: here", ""},
                        {"Q:", ""},
                        {"-X:", "X"},
                        {"no colon at all", std::nullopt},
                        {std::string(80, '-') + ":", std::nullopt}}) {
    EXPECT_EQ(formats::label_message(c.line), c.message) << c.line;
  }
}

}  // namespace
}  // namespace kw::tools
