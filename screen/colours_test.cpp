/*
 * Checks the colour set-up from a prepared SharedBlock: the whole scheme after loading and
 * shifting, the monochrome values, files that fail, and the return to the normal colour. The last
 * two tests cover split_attribute and alt_colour_code, which work on the attribute in the screen
 * state. Blocks are filled before the Rig is built, because Io keeps its own copy of the shared
 * variables.
 */
#include "screen/colours.h"

#include <gtest/gtest.h>

#include <map>

#include "formats/colour_scheme.h"
#include "screen/screen_ops.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/screen_rig.h"

namespace kw::screen {
namespace {

// 31 values: slot i holds 100 + i, except the slots the background adjustment reads.
std::string colour_file() {
  // The values 100 + i tell which slot a result came from; the slots listed here get small
  // colours, or 0x70 for the panel background, so that the sums stay readable.
  const std::map<int, int> colours = {{1, 2}, {2, 3},  {3, 4},   {4, 5},  {7, 0x70},
                                      {8, 6}, {20, 3}, {21, 12}, {25, 10}};
  std::string text;
  for (int i = 1; i <= formats::kColourSlots; ++i) {
    const auto found = colours.find(i);
    text += std::to_string(found != colours.end() ? found->second : 100 + i);
    // Eight values go on a line, so the 31 values take four lines and reading has to carry on
    // across line ends. The last line holds seven values and ends in a comma.
    text += i % 8 == 0 ? "\r\n" : ",";
  }
  return text + "\r\n";
}

TEST(SetupColours, ReadsTheSlotsAndShiftsThemOntoTheBackground) {
  testkit::CourseDir dir("screen");
  dir.write("CTABLE1.DAT", colour_file());
  runtime::SharedBlock block = block_for(kBiosDirect);
  block.colour_file_name = "CTABLE1.DAT";
  block.background_colour = 1;
  Rig r(block, dir.path());
  setup_colours(r.io);
  apply_background(r.io);
  ColourScheme expected;
  expected.normal_colour = 2;
  expected.keycap_text_colour = 3;
  expected.bright_colour = 4;
  expected.highlight_colour = 5;
  expected.panel_background = 0x70;
  expected.heading_colour = 6;
  expected.keycap_colour = 3;
  expected.title_colour = 12;
  expected.drill_colour = 10;
  // 126 to 131 are slots 26 to 31 as read from the file: apply_background leaves these six
  // attributes alone.
  expected.panel_equals_attr = 126;
  expected.page_normal_attr = 127;
  expected.lesson_attr = 128;
  expected.right_erase_attr = 129;
  expected.page_highlight_attr = 130;
  expected.left_erase_attr = 131;
  // Background 1 adds 0x10 to each colour in this group: the title colour 12, for instance,
  // becomes 0x1C for the chaser.
  expected.normal_attr = 0x12;
  expected.selection_attr = 0x13;
  expected.bright_attr = 0x14;
  expected.highlight_attr = 0x15;
  expected.chaser_attr = 0x1C;
  expected.drill_text_attr = 0x1A;
  // The heading and panel attributes add 0x70 instead: 6, 5 and 12 give 0x76, 0x75 and 0x7C. The
  // wall crossing joins them because this machine type is neither kAnsi nor kAltVideo.
  expected.heading_attr = 0x76;
  expected.panel_text_attr = 0x75;
  expected.panel_title_attr = 0x7C;
  expected.wall_crossing_attr = 0x7C;
  expected.wall_attr = 16;
  // The comparison takes in the slots of the base as well as the derived attributes, so a single
  // misplaced value fails it.
  EXPECT_EQ(r.io.colours, expected);
  EXPECT_EQ(r.io.screen.work_attr, 0x12);
}

TEST(SetupColours, WallCrossingOfAnsiAndAltVideoIsOnBlue) {
  testkit::CourseDir dir("screen");
  dir.write("C.DAT", colour_file());
  for (const i16 type : {kAnsi, kAltVideo}) {
    runtime::SharedBlock block = block_for(type);
    block.colour_file_name = "C.DAT";
    Rig r(block, dir.path());
    setup_colours(r.io);
    apply_background(r.io);
    // 12 is the title colour from slot 21. The 16 replaces the panel background of 0x70 and does
    // not depend on the activity's background.
    EXPECT_EQ(r.io.colours.wall_crossing_attr, 12 + 16) << type;
  }
}

TEST(SetupColours, MonochromeDefaultsNeedNoFile) {
  Rig adapter(block_for(kBiosDirect, 1));
  setup_colours(adapter.io);
  apply_background(adapter.io);  // nothing on a monochrome display
  const ColourScheme& a = adapter.io.colours;
  EXPECT_EQ(a.normal_attr, 7);
  EXPECT_EQ(a.selection_attr, 112);
  EXPECT_EQ(a.panel_title_attr, 112);
  EXPECT_EQ(a.highlight_attr, 15);
  EXPECT_EQ(a.keycap_colour, 7);
  EXPECT_EQ(a.keycap_text_colour, 0);
  EXPECT_EQ(a.page_normal_attr, 7);
  EXPECT_EQ(a.page_highlight_attr, 15);
  EXPECT_EQ(a.left_erase_attr, 15);
  EXPECT_EQ(a.wall_attr, 0);

  // Display 2 gets reverse video where display 1 has plain attributes: 112 in place of 7 or 15,
  // and 127 in place of 15.
  Rig monitor(block_for(kBiosDirect, 2));
  setup_colours(monitor.io);
  EXPECT_EQ(monitor.io.colours.page_normal_attr, 112);
  EXPECT_EQ(monitor.io.colours.page_highlight_attr, 127);
  EXPECT_EQ(monitor.io.colours.left_erase_attr, 112);
}

TEST(SetupColours, MissingOrShortFileIsARunTimeError) {
  testkit::CourseDir dir("screen");
  dir.write("SHORT.DAT", "1,2,3,4,5\r\n");
  for (const char* name : {"NONE.DAT", "SHORT.DAT"}) {
    runtime::SharedBlock block = block_for(kBiosDirect);
    block.colour_file_name = name;
    Rig r(block, dir.path());
    try {
      setup_colours(r.io);
      // Reached only when nothing was thrown; without it an accepted file would pass the test
      // unnoticed.
      ADD_FAILURE() << name << " was accepted";
    } catch (const runtime::RuntimeError& e) {
      // The missing file fails when it is opened, the short one when its five values run out,
      // hence the two error numbers. The report must name the file in both cases.
      EXPECT_EQ(e.number,
                name == std::string("NONE.DAT") ? runtime::kFileNotFound : runtime::kInputPastEnd);
      EXPECT_NE(e.report("practice").find(name), std::string::npos) << e.report("practice");
    }
  }
}

TEST(SelectColour, NormalColourEndsHiddenText) {
  Rig r(kAnsi);
  r.io.colours.normal_colour = 7;
  r.io.screen.text_attr = 0;
  send_ansi_attribute(r.rt, r.io.screen);  // hidden text
  // Marks the end of the output so far, so that only what select_normal_colour sends is compared.
  const std::size_t from = r.host.console().size();
  select_normal_colour(r.io);
  EXPECT_EQ(r.console_since(from), "\x1B[0m");  // ends the hidden text
  EXPECT_EQ(r.io.screen.border_pending, 0);
}

TEST(SplitAttribute, TakesForegroundAndBackgroundModulo8) {
  Rig r(kAltVideo);
  ScreenState& s = r.io.screen;
  s.text_attr = 0x8F;
  split_attribute(r.io.screen, practice_variant(r.io));
  // 0x8F holds foreground 15 and background 8; modulo 8 they become 7 and 0.
  EXPECT_EQ(s.fg_colour, 7);
  EXPECT_EQ(s.bg_colour, 0);
  EXPECT_EQ(s.last_attr, 0x8F);
  s.fg_colour = 3;  // a second split of the same attribute computes nothing
  split_attribute(r.io.screen, practice_variant(r.io));
  EXPECT_EQ(s.fg_colour, 3);
}

TEST(SplitAttribute, ReverseVideoAndTheAltColourCode) {
  struct Case {
    i16 display_flag, background, menu_choice, attr;
    i16 reverse, code;
  };
  // Each code is written as a colour plus 24 for reverse video or 8 without it. The colour of 0x1E
  // is 14 modulo 8, which is 6. In the third row the flag and the code part ways: reverse is 1,
  // yet 8 is added. On a monochrome display the same menu choice keeps its 24.
  const Case cases[] = {
      {0, 0, 7, 0x1E, 1, 6 + 24},  // yellow on blue over black: reverse
      {0, 1, 7, 0x1E, 0, 6 + 8},   // on the activity's own background: not reverse
      {0, 0, 8, 0x1E, 1, 6 + 8},   // the tutorial draws no reverse video
      {0, 0, 7, 0x13, 1, 5 + 24},  // colour 3 shows as 5
      {0, 0, 7, 0x10, 0, 4 + 8},   // colour 0 shows as 4, and 0 is never reverse
      {1, 0, 7, 112, 1, 7 + 24},   // monochrome: only 112 is reverse
      {1, 0, 8, 112, 1, 7 + 24},  {1, 0, 7, 0, 0, 0 + 8}, {2, 0, 7, 15, 0, 7 + 8},
  };
  for (const Case& c : cases) {
    runtime::SharedBlock block = block_for(kAltVideo, c.display_flag);
    block.background_colour = c.background;
    block.menu_choice = c.menu_choice;
    Rig r(block);
    r.io.screen.text_attr = c.attr;
    // No attribute in the table is -1, so split_attribute cannot take the attribute for one it has
    // already split.
    r.io.screen.last_attr = -1;
    split_attribute(r.io.screen, practice_variant(r.io));
    EXPECT_EQ(r.io.screen.reverse_flag, c.reverse) << c.attr << " display " << c.display_flag;
    EXPECT_EQ(alt_colour_code(r.io.screen, practice_variant(r.io)), c.code)
        << c.attr << " display " << c.display_flag;
  }
}

}  // namespace
}  // namespace kw::screen
