#include "setup/setup_screen.h"

#include <gtest/gtest.h>

#include "tests/testkit/rig.h"

namespace kw::setup {
namespace {

struct ColourCase {
  i16 mono_display;
  i16 attr;
  i16 code;
};

class AltColourCode : public ::testing::TestWithParam<ColourCase> {};

TEST_P(AltColourCode, FollowsTheColourAndMonochromeRules) {
  SetupState st;
  st.screen.mono_display = GetParam().mono_display;
  st.screen.text_attr = GetParam().attr;
  screen::split_attribute(st.screen, screen_variant(st));
  EXPECT_EQ(screen::alt_colour_code(st.screen, screen_variant(st)), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, AltColourCode,
    ::testing::Values(ColourCase{0, 0, 14},     // black shows as colour 6
                      ColourCase{0, 3, 13},     // cyan shows as colour 5
                      ColourCase{0, 30, 30},    // yellow on blue: reverse
                      ColourCase{0, 135, 79},   // blinking white
                      ColourCase{0, 128, 14},   // the blink bit alone does not blink
                      ColourCase{0, 0x17, 15},  // white on blue: no reverse for colour 7
                      ColourCase{1, 240, 95},   // monochrome blinking reverse
                      ColourCase{1, 112, 31},   // monochrome reverse
                      ColourCase{1, 0, 8},      // monochrome black
                      ColourCase{1, 30, 15}));  // monochrome: any other attribute is white

TEST(SplitAttribute, SplitsOnceForTheSameAttribute) {
  SetupState st;
  SetupScreen& s = st.screen;
  s.text_attr = 0x9E;  // blinking yellow on blue
  screen::split_attribute(s, screen_variant(st));
  EXPECT_EQ(s.fg_colour, 6);
  EXPECT_EQ(s.bg_colour, 1);
  EXPECT_EQ(s.reverse_flag, 1);
  EXPECT_EQ(s.blink_flag, 1);
  EXPECT_EQ(s.last_attr, 0x9E);
  s.fg_colour = 3;  // as the colour code leaves it
  screen::split_attribute(s, screen_variant(st));
  EXPECT_EQ(s.fg_colour, 3);
}

class SetupScreenOps : public ::testing::TestWithParam<i16> {
 protected:
  testkit::Rig rig;
  runtime::Runtime& rt = rig.rt;
  SetupState st;
};

TEST_P(SetupScreenOps, ClearFillsTheScreenInTheClearColourAndSetsTheBorderOnce) {
  st.screen.machine_type = GetParam();
  st.screen.border_pending = 1;
  clear(rt, st, 0x1E);

  const platform::ScreenImage screen = rig.pc.screen();
  for (const platform::Cell& cell : screen.cells) ASSERT_EQ(cell, (platform::Cell{' ', 0x1E}));
  EXPECT_EQ(screen.border, 1);
  EXPECT_EQ(st.screen.text_attr, 0x1E);
  EXPECT_EQ(st.screen.border_pending, screen::kNoBorderDue);
}

INSTANTIATE_TEST_SUITE_P(ConsoleAndBios, SetupScreenOps, ::testing::Values(1, 2, 3));

TEST(SetupScreenAnsi, EmptyTextPrintsInAttributeSeven) {
  testkit::Rig rig;
  runtime::Runtime& rt = rig.rt;
  SetupState st;
  st.screen.machine_type = screen::kAnsi;
  st.screen.last_attr = 30;
  print(rt, st, 15, "");
  EXPECT_EQ(rig.host.console(), "\x1b[0m");
  EXPECT_EQ(st.screen.text_attr, 7);
}

}  // namespace
}  // namespace kw::setup
