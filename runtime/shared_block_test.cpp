/*
 * Fixes the text form of the shared block in both directions: the exact text written for a filled
 * and a zero block, the way back to an equal block, and the exact message for each malformed text.
 * A changed order of places or wording of a message shows up here.
 */
#include "runtime/shared_block.h"

#include <gtest/gtest.h>

namespace kw::runtime {
namespace {

// Holds both ends of the 16-bit range, in the sixth and fourteenth places, and a file name with a
// blank in it. Members not set here stay zero and must still appear in the text.
SharedBlock sample() {
  SharedBlock b;
  b.menu_choice = runtime::kLessons;
  b.speed_setting = 4;
  b.display_flag = 2;
  b.delay_scale = -32768;
  b.machine_type = 2;
  b.colour_file_name = "CTABLE1.DAT";
  b.test_table_name = "TIME 2";
  b.report_flag = 1;
  b.tone_length_factor = 32767;
  return b;
}

TEST(SharedBlock, TextFormKeepsTheOrderAndReadsBack) {
  EXPECT_EQ(format_shared_block(sample()), "7,4,0,2,0,-32768,0,2,CTABLE1.DAT,TIME 2,0,1,0,32767,0");
  // The two empty texts leave nothing between their commas, hence the run of three commas after
  // the eighth zero.
  EXPECT_EQ(format_shared_block({}), "0,0,0,0,0,0,0,0,,,0,0,0,0,0");
  std::string error;
  // An empty optional never equals a block, so a refused text fails this comparison too.
  EXPECT_EQ(parse_shared_block(format_shared_block(sample()), error), sample());
  EXPECT_EQ(parse_shared_block("", error), SharedBlock{});
}

TEST(SharedBlock, MalformedTextsAreRefusedWithAReason) {
  struct Case {
    std::string text;
    const char* error;
  };
  // One character over the limit of 64.
  const std::string long_name(65, 'A');
  // Each row spoils either the count or a single item of an otherwise acceptable text, so the
  // message can only come from the rule under test.
  const Case cases[] = {
      {"7,4,0,2,0,1,0,2,C,T,0,1,0,3", "14 items, expected 15"},
      {"7,4,0,2,0,1,0,2,C,T,0,1,0,3,0,0", "16 items, expected 15"},
      {"7,4,0,2,0,1,0,2,C,T,0,1,0,32768,0", "item 14: \"32768\" is not a 16-bit integer"},
      {"x,4,0,2,0,1,0,2,C,T,0,1,0,3,0", "item 1: \"x\" is not a 16-bit integer"},
      {" 7,4,0,2,0,1,0,2,C,T,0,1,0,3,0", "item 1: \" 7\" is not a 16-bit integer"},
      {"7,,0,2,0,1,0,2,C,T,0,1,0,3,0", "item 2: \"\" is not a 16-bit integer"},
      {"7\n\x1b,4,0,2,0,1,0,2,C,T,0,1,0,3,0", "item 1: \"7\\x0A\\x1B\" is not a 16-bit integer"},
      {"7,4,0,2,0,1,0,2,C\tX,T,0,1,0,3,0", "item 9: text holds a control character"},
      {"7,4,0,2,0,1,0,2,C," + long_name + ",0,1,0,3,0", "item 10: text longer than 64 characters"},
      {"7,4,0,2,0,1,0,2,../../etc/passwd,T,0,1,0,3,0",
       "item 9: \"../../etc/passwd\" is not a plain file name"},
      {"7,4,0,2,0,1,0,2,C,/dev/zero,0,1,0,3,0", "item 10: \"/dev/zero\" is not a plain file name"},
      {"7,4,0,2,0,1,0,2,C,..,0,1,0,3,0", "item 10: \"..\" is not a plain file name"},
      {"7,4,0,2,0,1,0,6,C,T,0,1,0,3,0", "item 8: machine type 6 is not 0 to 5"},
      {"7,4,0,2,0,1,0,-1,C,T,0,1,0,3,0", "item 8: machine type -1 is not 0 to 5"},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so that a message left by the row before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(parse_shared_block(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace kw::runtime
