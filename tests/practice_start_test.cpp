// Starting `practice`: the shared block it starts from, the five ways of reaching the screen,
// and the course files it stops on when they are missing or broken.

#include <gtest/gtest.h>

#include "tests/testkit/practice_run.h"

namespace kw::practice {
namespace {

// The three course files are removed first because start-up or the hand-back ends with error 53
// when one is missing, as the cases of `BadInput` show. Status 0 with an empty error-free chain to
// the hub therefore means none of them was needed.
TEST(StartUp, WithoutTheHubItChainsToTheHubBeforeTouchingAnything) {
  CourseDir dir;
  for (const char* file : {"SRTKW.DAT", "ENDKW.DAT", "CTABLE1.DAT"}) dir.remove(file);
  PracticeRun run(dir.path());
  // Taken before the run, so the later comparison covers characters, attributes and cursor, and
  // not just the text.
  const platform::ScreenImage fresh = run.pc.screen();
  const runtime::RunOutcome out = run.run_whole(runtime::SharedBlock{});
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.next_program, "KWHUB");
  EXPECT_EQ(out.block, runtime::SharedBlock{});
  EXPECT_EQ(run.pc.screen(), fresh);
  EXPECT_EQ(run.host.console(), "");
}

TEST(StartUp, AnyMenuChoiceButTheTutorialsStartsTheLessons) {
  // Each pair is the choice in the block and the choice left after start-up: 8 stays 8, while 3,
  // 99, 0 and 9 all become 7.
  const std::pair<i16, i16> cases[] = {{7, 7}, {3, 7}, {99, 7}, {0, 7}, {9, 7}, {8, 8}};
  for (const auto& [choice, started] : cases) {
    CourseDir dir;
    PracticeRun run(dir.path());
    runtime::SharedBlock block = hub_block(2);
    block.menu_choice = choice;
    // Zero is in no expected value, so a run that ends before the body is reached fails the
    // comparison.
    i16 dispatched = 0;
    // `run_with` stops after start-up, before the main menu can change the choice.
    run.run_with(block, [&](Practice& p) { dispatched = p.shared.menu_choice; });
    EXPECT_EQ(dispatched, started) << choice;
  }
}

TEST(StartUp, PaceZeroIsTakenAsFourAndAnsiRunsUnscaled) {
  CourseDir dir;
  PracticeRun run(dir.path());
  // The key "1" makes the menu hand back to the hub; without it the script would run out and no
  // hand-back would fill the block of the outcome.
  run.host.type("1", 100, 100);
  runtime::SharedBlock block = hub_block(4);
  block.speed_setting = 0;
  block.delay_scale = 3;
  const runtime::RunOutcome out = run.run(block);
  EXPECT_EQ(out.block.speed_setting, 4);
  EXPECT_EQ(out.block.delay_scale, 1);
}

// The menu with a message under it, as machine type `type` draws it on a display.
PracticeRun& menu_with_message(PracticeRun& run, i16 type, i16 display_flag = 0) {
  // "z" is no menu key, so the menu answers with its message and waits again. The script then has
  // nothing left, which ends the run with the menu and the message still on the screen.
  run.host.type("z", 100, 100);
  run.run(hub_block(type, display_flag));
  EXPECT_TRUE(run.script_ended) << type;
  return run;
}

// Machine type 4 sends escape texts for the five attributes of the monochrome scheme only
// (any other attribute repeats the last escape text), so it is compared on that display.
TEST(Variants, EveryScreenVariantShowsTheSameMenu) {
  CourseDir dir;
  // Display flag 0 is compared for types 3 and 5, flag 1 for 3, 4 and 5; type 2 on the same
  // display is the reference for each.
  const std::pair<i16, std::vector<i16>> displays[] = {{0, {3, 5}}, {1, {3, 4, 5}}};
  for (const auto& [display, types] : displays) {
    PracticeRun reference(dir.path(), display == 1);
    const platform::ScreenImage expected = menu_with_message(reference, 2, display).pc.screen();
    // Without these two checks, a reference that drew nothing would match variants that drew
    // nothing.
    ASSERT_NE(screen_chars(expected).find(" 1  Alphabet keys"), std::string::npos);
    ASSERT_NE(screen_chars(expected).find("That key chooses nothing here."), std::string::npos);
    for (const i16 type : types) {
      PracticeRun run(dir.path(), display == 1);
      const platform::ScreenImage shown = menu_with_message(run, type, display).pc.screen();
      // Only characters and the cursor are compared, so a variant may differ in its attributes.
      EXPECT_EQ(screen_chars(shown), screen_chars(expected)) << type << " on " << display;
      EXPECT_EQ(shown.cursor_row, expected.cursor_row) << type << " on " << display;
      EXPECT_EQ(shown.cursor_col, expected.cursor_col) << type << " on " << display;
      EXPECT_EQ(shown.cursor_visible, expected.cursor_visible) << type << " on " << display;
    }
  }
}

TEST(Variants, PlainConsoleRunsTheTextsOnWithoutEscapes) {
  CourseDir dir;
  PracticeRun run(dir.path());
  menu_with_message(run, 1);
  const std::string& console = run.host.console();
  EXPECT_EQ(console.find('\x1B'), std::string::npos);
  const std::size_t title = console.find("KEYWISE  MAIN MENU");
  const std::size_t first = console.find(" 1  Alphabet keys ");
  const std::size_t prompt = console.find(" Press the key of your choice ");
  const std::size_t message = console.find("Note: That key chooses nothing here. ");
  // `npos` is the largest value, so a missing title, first item or prompt fails one of these three
  // comparisons. A missing message would pass the last one, hence the separate check for it.
  EXPECT_LT(title, first);
  EXPECT_LT(first, prompt);
  EXPECT_LT(prompt, message);
  EXPECT_NE(message, std::string::npos);
  EXPECT_NE(screen_chars(run.pc.screen()).find("Note: That key chooses nothing here."),
            std::string::npos);
}

TEST(Variants, UnknownMachineTypeDrawsNothingButStillTakesKeys) {
  CourseDir dir;
  PracticeRun run(dir.path());
  const platform::ScreenImage fresh = run.pc.screen();
  // Type 6 shows no menu, yet "3" must still be read as a choice: it goes back to the hub as
  // `kShowSettings`.
  run.host.type("3", 100, 100);
  const runtime::RunOutcome out = run.run(hub_block(6));
  EXPECT_EQ(out.next_program, "KWHUB");
  EXPECT_EQ(out.block.menu_choice, runtime::kShowSettings);
  EXPECT_EQ(screen_chars(run.pc.screen()), screen_chars(fresh));
}

TEST(Monochrome, MenuInTheMonochromeDefaultsWithoutAColourFile) {
  CourseDir dir;
  dir.remove("CTABLE1.DAT");
  PracticeRun run(dir.path(), true);
  run.run(hub_block(2, 1));
  // No key is scripted, so the run ends this way only if it got as far as waiting for one; a
  // failed read of the removed colour file would end it with an error instead.
  ASSERT_TRUE(run.script_ended);
  const platform::ScreenImage s = run.pc.screen();
  EXPECT_NE(screen_chars(s).find("Alphabet keys"), std::string::npos);
  // The low four bits are the foreground and the next three the background: 0x07 is light grey on
  // black, 0x70 black on light grey.
  EXPECT_EQ(s.at(platform::Place1{6, 4}).attr, 0x07);   // key cap
  EXPECT_EQ(s.at(platform::Place1{7, 5}).attr, 0x70);   // key label in reverse video
  EXPECT_EQ(s.at(platform::Place1{3, 27}).attr, 0x07);  // title
  EXPECT_EQ(s.at(platform::Place1{16, 5}).attr, 0x70);  // prompt
}

TEST(TitleFile, NoItemsGiveATitleAndAPrompt) {
  CourseDir dir;
  std::string title = dir.read("SRTKW.DAT");
  const std::size_t header_end = title.find("\r\n");
  const std::size_t panels = title.find("21,3,");
  // The header ends in a one-digit item count. `header_end - 1` cuts that digit off and "0"
  // replaces it; the item lines up to "21,3," are dropped with it, so count and lines still agree.
  title = title.substr(0, header_end - 1) + "0\r\n" + title.substr(panels);
  dir.write("SRTKW.DAT", title);
  PracticeRun run(dir.path());
  run.run(hub_block(2));
  ASSERT_TRUE(run.script_ended);
  // The prompt follows the items: with the fixture's eight it stands on row 16, with none on row
  // 8.
  EXPECT_EQ(
      screen_chars(run.pc.screen()),
      Canvas().put(3, 27, "KEYWISE  MAIN MENU").put(8, 4, " Press the key of your choice ").text());
}

// The lines of a closing-text file: `count` numbered lines, then "X999" when `end_mark`.
std::string numbered_lines(int count, bool end_mark) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return end_mark ? text + "X999\r\n" : text;
}

TEST(BadInput, MissingOrBrokenFilesStopWithTheErrorReport) {
  struct Case {
    const char* name;
    const char* file;
    std::function<std::string(std::string)> change;  ///< returns the new text; "" removes
    int error;
    const char* words;  ///< part of the report
  };
  auto cut_after = [](const char* mark) {
    // Keeps what stands before the mark and drops the mark itself, so the file ends in the middle
    // of its data.
    return [mark](std::string text) { return text.substr(0, text.find(mark)); };
  };
  // The cases fall into three groups: 53 for a file that is gone, 62 for one that ends too early,
  // 80 for one that can be read but holds a value the program refuses. The 80 reports also give
  // file and line.
  const Case cases[] = {
      {"no title file", "SRTKW.DAT", [](std::string) { return ""; }, 53, "SRTKW.DAT"},
      {"short title file", "SRTKW.DAT", cut_after("23,42,\"5\""), 62, "SRTKW.DAT"},
      {"16 menu items", "SRTKW.DAT",
       [](std::string t) { return t.replace(t.find(",8\r\n"), 4, ",16\r\n"); }, 80,
       "SRTKW.DAT:1: menu item count 16"},
      {"key label too short", "SRTKW.DAT",
       [](std::string t) { return t.replace(t.find("\" 3 \""), 5, "\"3\""); }, 80,
       "SRTKW.DAT:4: key label \"3\""},
      {"no colour file", "CTABLE1.DAT", [](std::string) { return ""; }, 53, "CTABLE1.DAT"},
      {"short colour file", "CTABLE1.DAT", cut_after("10,62"), 62, "CTABLE1.DAT"},
      {"no closing file", "ENDKW.DAT", [](std::string) { return ""; }, 53, "ENDKW.DAT"},
      {"30 lines before X999", "ENDKW.DAT", [](std::string) { return numbered_lines(30, true); },
       80, "ENDKW.DAT:31: the end mark \"X999\" is missing: it must be one of the first 30 lines"},
  };
  for (const Case& c : cases) {
    CourseDir dir;
    const std::string changed = c.change(dir.read(c.file));
    if (changed.empty()) {
      dir.remove(c.file);
    } else {
      dir.write(c.file, changed);
    }
    PracticeRun run(dir.path());
    run.host.type("1", 100, 100);  // the hand-back reads the closing file
    const runtime::RunOutcome out = run.run(hub_block(2));
    // The run must stop by its own error; a script that ran out would mean the broken file went
    // unnoticed.
    EXPECT_FALSE(run.script_ended) << c.name;
    EXPECT_EQ(out.status, 1) << c.name;
    EXPECT_EQ(out.next_program, "") << c.name;
    EXPECT_NE(out.error_report.find("error " + std::to_string(c.error)), std::string::npos)
        << c.name << ": " << out.error_report;
    EXPECT_NE(out.error_report.find(c.words), std::string::npos)
        << c.name << ": " << out.error_report;
  }
}

TEST(ClosingFile, ThirtyLinesWithTheEndMarkOrWithoutItAreRead) {
  // Both files have exactly 30 lines: 29 and the mark, or 30 and the end of the file. One line
  // more, 30 and then the mark, is the error case of `BadInput`.
  for (const auto& [count, end_mark] : {std::pair{29, true}, std::pair{30, false}}) {
    CourseDir dir;
    dir.write("ENDKW.DAT", numbered_lines(count, end_mark));
    PracticeRun run(dir.path());
    run.host.type("1", 100, 100);
    const runtime::RunOutcome out = run.run(hub_block(2));
    EXPECT_EQ(out.next_program, "KWHUB") << count << ": " << out.error_report;
    // `row_chars` counts rows from 1 but `substr` counts from 0, so this reads columns 1 to 6 and
    // the next check columns 4 to 9.
    EXPECT_EQ(row_chars(run.pc.screen(), 11).substr(0, 6), "line 5") << count;
    EXPECT_EQ(row_chars(run.pc.screen(), 24).substr(3, 6), "line 8") << count;
  }
}

}  // namespace
}  // namespace kw::practice
