// The main menu of `practice`, its panels, and the ways out: hand-back and goodbye.

#include <gtest/gtest.h>

#include "practice/core/leaving.h"
#include "tests/testkit/practice_run.h"

namespace kw::practice {
namespace {

const std::string kCap = "\xDC\xDC\xDC";

// The main menu of the fixture course as the layout rules place it.
Canvas fixture_menu() {
  const std::pair<std::string, std::string> items[] = {
      {" 1 ", "Alphabet keys"}, {" 2 ", "Home row"},      {" 3 ", "Numbers"},
      {" 4 ", "Shift keys"},    {" 5 ", "Setup"},         {" L ", "Lessons"},
      {" T ", "Tutorial"},      {" E ", "End the course"}};
  Canvas c;
  c.put(3, 27, "KEYWISE  MAIN MENU");
  for (int i = 0; i < 8; ++i) {
    const int col = i < 4 ? 4 : 48;
    const int row = 7 + 2 * (i % 4);
    c.put(row - 1, col, kCap).put(row, col, items[i].first + " " + items[i].second + " ");
  }
  c.put(16, 4, " Press the key of your choice ");
  return c;
}

// The keys panel of the fixture course over the lower rows.
Canvas& with_keys_panel(Canvas& c) {
  c.put(20, 1, "\xDA" + std::string(77, '\xC4') + "\xBF");
  for (int row = 21; row <= 24; ++row) c.put(row, 1, "\xB3" + std::string(77, ' ') + "\xB3");
  c.put(25, 1, "\xC0" + std::string(77, '\xC4') + "\xD9");
  c.put(21, 3, "CONTROL KEYS   hold Ctrl and press the letter");
  c.put(22, 3, "Ctrl-A = this list of keys").put(23, 3, "Ctrl-E = back to the main menu");
  c.put(24, 3, "Ctrl-R = pace and sound").put(22, 42, "Ctrl-B = start again");
  c.put(23, 42, "Ctrl-D = leave the course");
  return c;
}

TEST(MainMenu, LaidOutInTwoColumnsWithKeyCaps) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.run(hub_block(2));
  ASSERT_TRUE(run.script_ended);
  const platform::ScreenImage s = run.pc.screen();
  EXPECT_EQ(screen_chars(s), fixture_menu().text());
  EXPECT_EQ(s.cursor(), (platform::Place1{16, 28 + 7}));  // behind the prompt and its blank
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.at(platform::Place1{6, 4}).attr, 0x14);    // key cap: red on the lessons' blue
  EXPECT_EQ(s.at(platform::Place1{7, 5}).attr, 0x4E);    // key label: yellow on red
  EXPECT_EQ(s.at(platform::Place1{7, 9}).attr, 0x17);    // item name in the normal colour
  EXPECT_EQ(s.at(platform::Place1{3, 27}).attr, 0x3F);   // title: white on the panel's cyan
  EXPECT_EQ(s.at(platform::Place1{16, 5}).attr, 0x1E);   // prompt
  EXPECT_EQ(s.at(platform::Place1{25, 80}).attr, 0x11);  // cleared blank on blue
}

TEST(MainMenu, KeysSelectByLabelOrThirtyTwoCodesAbove) {
  struct Case {
    const char* keys;
    const char* next;  ///< program handed over to; empty when the course ended
    i16 choice;
  };
  const Case cases[] = {
      {"1", "KWHUB", 2}, {"Q", "KWHUB", 2},  // capital Q is 32 codes above "1"
      {"5", "KWHUB", 6}, {"e", "", 9},
      {"E", "", 9},      {"z1", "KWHUB", 2},  // a key that selects nothing is only a message
  };
  for (const Case& c : cases) {
    CourseDir dir;
    PracticeRun run(dir.path());
    run.host.type(c.keys, 300, 100);
    const runtime::RunOutcome out = run.run(hub_block(2));
    EXPECT_FALSE(run.script_ended) << c.keys;
    EXPECT_EQ(out.status, 0) << c.keys;
    EXPECT_EQ(out.next_program, c.next) << c.keys;
    if (*c.next) {
      EXPECT_EQ(out.block.menu_choice, c.choice) << c.keys;
    }
  }
}

TEST(MainMenu, TheLowerItemWinsATie) {
  CourseDir dir;
  std::string title = dir.read("SRTKW.DAT");
  title.replace(title.find("\" 4 \""), 5, "\" 2 \"");
  dir.write("SRTKW.DAT", title);
  PracticeRun run(dir.path());
  run.host.type("2", 100, 100);
  const runtime::RunOutcome out = run.run(hub_block(2));
  EXPECT_EQ(out.next_program, "KWHUB");
  EXPECT_EQ(out.block.menu_choice, runtime::kRunSetup);
}

TEST(MainMenu, SelectionIsShownAsAPressedKey) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.host.type("5", 100, 100);
  run.host.set_time_limit(250);  // inside the short pause after the selection
  run.run(hub_block(2));
  ASSERT_TRUE(run.script_ended);
  const platform::ScreenImage s = run.pc.screen();
  Canvas expected = fixture_menu();
  expected.put(6, 52, "\xDC\xDC\xDC\xDC\xDC").put(7, 52, "Setup");
  expected.put(16, 1, std::string(79, ' '));  // the prompt and its echo are erased
  EXPECT_EQ(screen_chars(s), expected.text());
  EXPECT_EQ(s.at(platform::Place1{7, 52}).attr, 0x4E);
  EXPECT_EQ(s.at(platform::Place1{6, 56}).attr, 0x14);
}

TEST(MainMenu, AKeyThatSelectsNothingShowsTheMessageUntilTheNextKey) {
  CourseDir dir;
  PracticeRun shown(dir.path());
  shown.host.type("z", 100, 100);
  shown.run(hub_block(2));
  Canvas expected = fixture_menu();
  expected.put(18, 4, "Note: That key chooses nothing here.");
  EXPECT_EQ(screen_chars(shown.pc.screen()), expected.text());
  EXPECT_EQ(shown.pc.screen().cursor(), (platform::Place1{16, 35}));

  PracticeRun erased(dir.path());
  erased.host.type("z\x12", 100, 100);  // Ctrl-R opens the options panel below row 19
  erased.run(hub_block(2));
  EXPECT_EQ(row_chars(erased.pc.screen(), 18), std::string(80, ' '));
}

// A menu of 15 items puts its prompt on row 24: the message goes to the last row, on every way
// of reaching the screen, and the next key erases it.
TEST(MainMenu, AFullMenuShowsTheMessageOnTheLastRow) {
  CourseDir dir;
  std::string title = dir.read("SRTKW.DAT");
  std::string items;
  for (char key = 'A'; key < 'A' + 15; ++key) {
    items += "\" " + std::string(1, key) + " \",\"Item " + std::string(1, key) + "\"\r\n";
  }
  const std::size_t first_item = title.find("\r\n") + 2;
  const std::size_t panels = title.find("21,3,");
  title.replace(first_item, panels - first_item, items);
  title.replace(title.rfind(",8", first_item), 2, ",15");
  dir.write("SRTKW.DAT", title);
  const std::string message = "Note: That key chooses nothing here.";
  for (const i16 type : std::initializer_list<i16>{2, 3, 4, 5}) {
    PracticeRun shown(dir.path());
    shown.host.type("z", 100, 100);
    shown.run(hub_block(type));
    ASSERT_TRUE(shown.script_ended);
    EXPECT_EQ(row_chars(shown.pc.screen(), 25).substr(3, message.size()), message)
        << "type " << type;
    EXPECT_EQ(row_chars(shown.pc.screen(), 24).substr(3, 30), " Press the key of your choice ")
        << "type " << type;

    PracticeRun erased(dir.path());
    erased.host.type("zA", 100, 100);
    erased.host.set_time_limit(350);  // inside the short pause after the selection
    erased.run(hub_block(type));
    ASSERT_TRUE(erased.script_ended);
    EXPECT_EQ(row_chars(erased.pc.screen(), 25), std::string(80, ' ')) << "type " << type;
  }
}

TEST(Panels, CtrlAShowsTheKeysPanelOverTheMenuAndAnyKeyReturns) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.host.type("\x01", 100, 100);
  run.run(hub_block(2));
  Canvas expected = fixture_menu();
  EXPECT_EQ(screen_chars(run.pc.screen()), with_keys_panel(expected).text());
  EXPECT_EQ(run.pc.screen().at(platform::Place1{20, 1}).attr, 0x3B);   // panel frame
  EXPECT_EQ(run.pc.screen().at(platform::Place1{22, 3}).attr, 0x3B);   // key in panel_text_attr
  EXPECT_EQ(run.pc.screen().at(platform::Place1{22, 10}).attr, 0x3E);  // " = " in panel_equals_attr
  EXPECT_EQ(run.pc.screen().at(platform::Place1{22, 12}).attr,
            0x3F);  // explanation in heading_attr

  PracticeRun back(dir.path());
  back.host.type("\x01x1", 300, 100);
  const runtime::RunOutcome out = back.run(hub_block(2));
  EXPECT_EQ(out.next_program, "KWHUB");
  EXPECT_EQ(out.block.menu_choice, runtime::kHubMenu);
}

TEST(Panels, AControlKeyReadInAPanelOpensTheNextPanelDirectly) {
  CourseDir dir;
  PracticeRun keys(dir.path());
  keys.host.type("\x12\x01", 300, 100);  // Ctrl-R, then Ctrl-A in the options panel
  keys.run(hub_block(2));
  ASSERT_TRUE(keys.script_ended);
  Canvas expected = fixture_menu();
  EXPECT_EQ(screen_chars(keys.pc.screen()), with_keys_panel(expected).text());

  PracticeRun options(dir.path());
  options.host.type("\x01\x12", 300, 100);  // Ctrl-A, then Ctrl-R in the keys panel
  options.run(hub_block(2));
  ASSERT_TRUE(options.script_ended);
  EXPECT_EQ(row_chars(options.pc.screen(), 21).substr(2, 7), "OPTIONS");
  EXPECT_EQ(options.pc.screen().cursor(), (platform::Place1{21, 55}));
}

// The fixture's colour scheme uses attributes the ANSI table does not hold: machine type 4 must
// still put every character where display memory (type 2) puts it, continued prints included.
TEST(Panels, AnsiShowsTheMenuAndBothPanelsAsDisplayMemoryDoes) {
  struct Case {
    const char* keys;
    std::int64_t time_limit;  // 0: until the script ends
  };
  const Case cases[] = {{"", 0}, {"\x01", 0}, {"\x12", 0}, {"5", 250}};  // 5: the pressed item
  for (const Case& c : cases) {
    std::string screens[2];
    for (const i16 type : std::initializer_list<i16>{2, 4}) {
      CourseDir dir;
      PracticeRun run(dir.path());
      run.host.type(c.keys, 100, 100);
      if (c.time_limit > 0) run.host.set_time_limit(c.time_limit);
      run.run(hub_block(type));
      ASSERT_TRUE(run.script_ended);
      screens[type == 4] = screen_chars(run.pc.screen());
    }
    EXPECT_EQ(screens[1], screens[0]) << "keys \"" << c.keys << "\"";
  }
}

TEST(Panels, ACodeLeftByAnActivityShowsItsPanelOverTheMenuWithoutAPrompt) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.run_with(hub_block(2), [](Practice& p) {
    p.pending_result = 1;  // Ctrl-A inside an activity
    run_main_menu(p);
  });
  ASSERT_TRUE(run.script_ended);
  Canvas expected = fixture_menu();
  expected.put(16, 4, std::string(30, ' '));
  EXPECT_EQ(screen_chars(run.pc.screen()), with_keys_panel(expected).text());
}

TEST(Panels, OptionsChangePaceOrSoundAndGoBackInTheBlock) {
  struct Case {
    char key;
    i16 speed, sound;          ///< before
    i16 new_speed, new_sound;  ///< handed back
  };
  const Case cases[] = {{'1', 4, 0, 2, 0}, {'2', 7, 0, 4, 0}, {'3', 4, 0, 7, 0},
                        {'4', 7, 1, 7, 1}, {'5', 4, 0, 4, 1}, {'6', 4, 1, 4, 0}};
  for (const Case& c : cases) {
    CourseDir dir;
    PracticeRun run(dir.path());
    run.host.type(std::string("\x12") + c.key + "1", 500, 100);
    runtime::SharedBlock block = hub_block(2);
    block.speed_setting = c.speed;
    block.sound_flag = c.sound;
    const runtime::RunOutcome out = run.run(block);
    EXPECT_EQ(out.next_program, "KWHUB") << c.key;
    EXPECT_EQ(out.block.speed_setting, c.new_speed) << c.key;
    EXPECT_EQ(out.block.sound_flag, c.new_sound) << c.key;
  }
}

TEST(Panels, OptionsRefuseOtherKeysWithTheirMessage) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.host.type(
      "\x12"
      "9",
      300, 100);
  run.run(hub_block(2));
  ASSERT_TRUE(run.script_ended);
  const platform::ScreenImage s = run.pc.screen();
  EXPECT_EQ(row_chars(s, 19), " \x02 Note: Only 1 to 6 change a setting." + std::string(42, ' '));
  EXPECT_EQ(row_chars(s, 21).substr(2, 39), "OPTIONS   press the number of a choice:");
  EXPECT_EQ(s.cursor(), (platform::Place1{21, 55}));
  EXPECT_TRUE(s.cursor_visible);
}

TEST(Leaving, CtrlDHandsBackWith99AndNamesItemOne) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.host.type("\x04", 100, 100);
  runtime::SharedBlock block = hub_block(2);
  const runtime::RunOutcome out = run.run(block);
  EXPECT_EQ(out.next_program, "KWHUB");
  block.menu_choice = runtime::kLeftActivity;
  block.background_colour = 0;  // the closing screen is on black
  EXPECT_EQ(out.block, block);
  Canvas expected;
  expected.put(11, 1, "          Learning to type, one key at a time");
  expected.put(12, 1, "          . . . . . . . . . . . . . . . . . . . . . . . . . . . . .");
  expected.put(12, 34, "Alphabet keys");  // 13 characters: 40 - 6.5 rounds to 34
  expected.put(13, 1, "          Ten minutes a day are enough.");
  expected.put(17, 16, kReturnMessage);
  expected.put(24, 4, "Press any key to go on");
  const platform::ScreenImage s = run.pc.screen();
  EXPECT_EQ(screen_chars(s), expected.text());
  EXPECT_EQ(s.at(platform::Place1{11, 11}).attr, 0x0B);  // highlight on black
  EXPECT_EQ(s.at(platform::Place1{12, 34}).attr, 0x07);  // the name in the normal colour
  EXPECT_EQ(s.at(platform::Place1{24, 4}).attr, 0x0F);   // bright
  EXPECT_EQ(s.cursor().row, 23);
  EXPECT_FALSE(s.cursor_visible);
}

TEST(Leaving, LastItemSaysGoodbyeAndEnds) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.host.type("E", 100, 100);
  const runtime::RunOutcome out = run.run(hub_block(2));
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.next_program, "");
  const platform::ScreenImage s = run.pc.screen();
  EXPECT_EQ(screen_chars(s), Canvas().put(3, 3, kGoodbye).text());
  EXPECT_EQ(s.border, 0);
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.cursor(), (platform::Place1{4, 1}));
}

// The title screen of the lessons, from the fixture's closing texts.
Canvas lessons_title() {
  Canvas c;
  c.put(11, 1, "          Learning to type, one key at a time");
  c.put(12, 1, "          . . . . . . . . . . . . . . . . . . . . . . . . . . . . .");
  c.put(12, 37, "Lessons");  // 7 characters: 40 - 3.5 rounds to 37
  c.put(13, 1, "          Ten minutes a day are enough.");
  c.put(24, 4, "Press any key to go on");
  return c;
}

TEST(TitleScreen, TheFirstActivityHasNoneAndLaterOnesShowItForTwoUnits) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.host.set_time_limit(900);
  run.run_with(hub_block(2), [&](Practice& p) {
    const platform::ScreenImage before = run.pc.screen();
    const std::int64_t start = run.pc.now_ms();
    activity_start(p);
    EXPECT_EQ(run.pc.now_ms(), start);
    EXPECT_EQ(run.pc.screen(), before);
    EXPECT_EQ(p.first_activity, 1);
    activity_start(p);  // two units of 500 steps: the time limit falls inside
    ADD_FAILURE() << "the title screen ended before its two units";
  });
  ASSERT_TRUE(run.script_ended);
  EXPECT_EQ(screen_chars(run.pc.screen()), lessons_title().text());
  EXPECT_EQ(run.pc.screen().at(platform::Place1{1, 1}).attr, 0x11);
}

TEST(TitleScreen, AKeyEndsItEarly) {
  CourseDir dir;
  PracticeRun run(dir.path());
  run.host.key_at(300, "x");
  run.run_with(hub_block(2), [&](Practice& p) {
    p.first_activity = 1;
    activity_start(p);
    EXPECT_LT(run.pc.now_ms(), 500);
    EXPECT_TRUE(run.pc.keyboard().empty());
  });
  EXPECT_FALSE(run.script_ended);
  EXPECT_EQ(screen_chars(run.pc.screen()), lessons_title().text());
}

}  // namespace
}  // namespace kw::practice
