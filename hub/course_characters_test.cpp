/*
 * Checks the search for characters on two built courses and one written on the spot, and the
 * warning page on the rig's screen. page_with types the keys, runs the page as a program and
 * returns the learner's choice with the screen's text, which the tests compare whole or search for
 * one line.
 */
#include "hub/course_characters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/program.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/rig.h"

namespace kw::hub {
namespace {

TEST(CourseCharacters, TheRaceLinesOfACourseBeyondAscii) {
  runtime::FileTable french(testkit::built_course("francais"));
  const std::vector<std::uint8_t> codes = race_characters(french);
  // These are page 437 codes, as the race files hold them, not Unicode numbers: é is 0x82 here but
  // U+00E9.
  for (const int code : {0x82, 0x8A, 0x87}) {  // é, è, ç
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
  }
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](std::uint8_t c) { return c >= 128; }));
  runtime::FileTable everyday(testkit::built_course("everyday"));
  EXPECT_EQ(race_characters(everyday), std::vector<std::uint8_t>{});
  // Only the race lines count; a missing race file adds nothing.
  testkit::CourseDir course{"course_characters"};
  course.write("RAND1", "caf\x82 ");
  // This byte lies in a file that is not a race file, so 0x8A must not turn up in the result.
  course.write("lsnsec12.dat", "\x8A");
  runtime::FileTable own(course.path());
  EXPECT_EQ(race_characters(own), std::vector<std::uint8_t>{0x82});
}

// The page with `keys` typed in `locale`: whether the learner went on, and the screen it showed.
std::pair<bool, std::string> page_with(std::string_view keys,
                                       const std::string& locale = "LANG=C") {
  testkit::CourseDir course{"course_characters_page"};
  testkit::Rig rig(course.path());
  runtime::SharedBlock block;
  block.machine_type = 2;
  // The keys are typed before the page runs. They must include Enter, the space bar or Esc, as the
  // page takes no other key for an answer.
  rig.host.type(keys);
  bool went_on = false;
  runtime::run_program("keywise", [&] {
    went_on = go_on_without_characters(rig.rt, block, locale, "ANSI_X3.4-1968",
                                       {{0x82, U'\u00e9'}, {0x8A, U'\u00e8'}, {0x87, U'\u00e7'}});
  });
  return {went_on, rig.pc.screen().text()};
}

TEST(CourseCharacters, ThePageNamesThemAndTheLocaleThatServes) {
  // Text put at column 4 has three blanks before it, and at column 6 five. The prompt's last blank
  // is missing because the screen's text leaves it out at the end of the line.
  const std::string expected =
      "\n"
      "   Characters this terminal cannot show or type\n"
      "\n"
      "   The race lines of this course hold characters that the locale\n"
      "   in force (LANG=C, character set ANSI_X3.4-1968) lacks:\n"
      "\n"
      "     \u00e9 U+00E9   \u00e8 U+00E8   \u00e7 U+00E7\n"
      "\n"
      "   The screen shows other characters in their place, and their keys\n"
      "   never arrive, so these letters cannot be typed in a race.\n"
      "\n"
      "   A UTF-8 locale serves: quit, and start Keywise again as\n"
      "     LANG=C.UTF-8 keywise\n"
      "   (or with your own language's, such as fr_FR.UTF-8).\n"
      "\n\n\n\n\n\n\n\n\n"
      "   Enter: go on with this course   Esc: back\n";
  struct Case {
    std::string keys;
    bool went_on;
  };
  // x, q and y decide nothing; the page must look the same after them, and the key that follows
  // gives the answer.
  for (const Case& c : {Case{"\r", true}, Case{" ", true}, Case{"\x1b", false},
                        Case{"xq\x1b", false}, Case{"y\r", true}}) {
    const auto [went_on, screen] = page_with(c.keys);
    EXPECT_EQ(went_on, c.went_on) << testing::PrintToString(c.keys);
    EXPECT_EQ(screen, expected) << testing::PrintToString(c.keys);
  }
}

// LC_ALL, and LC_CTYPE, are chosen over LANG: the command that serves sets the variable in force.
TEST(CourseCharacters, TheCommandThatServesSetsTheVariableInForce) {
  struct Case {
    std::string locale;
    std::string command;
  };
  for (const Case& c :
       {Case{"LC_ALL=C", "LC_ALL=C.UTF-8 keywise"},
        Case{"LC_CTYPE=POSIX", "LC_CTYPE=C.UTF-8 keywise"},
        Case{"LANG=de_DE.ISO-8859-1", "LANG=C.UTF-8 keywise"}, Case{"C", "LANG=C.UTF-8 keywise"}}) {
    const std::string screen = page_with("\r", c.locale).second;
    // The line breaks and the five blanks tie the match to a whole line, so a command with other
    // text before it would not pass.
    EXPECT_NE(screen.find("\n     " + c.command + "\n"), std::string::npos) << c.locale << screen;
  }
}

}  // namespace
}  // namespace kw::hub
