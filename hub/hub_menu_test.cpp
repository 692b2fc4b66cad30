/*
 * Runs the hub menu on a test rig with the keys typed ahead, then checks either what the run hands
 * over (next program, block, directory, course name) or the screen it leaves. `run_hub_menu` never
 * returns, so a run ends in one of three ways: a hand-over, quitting, or a wait for a key when the
 * script has none left. The last is how a test stops on a page to look at it. Tests of the weak
 * keys first put a "keys.csv" beside the journal, where the menu looks for it.
 */
#include "hub/hub_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/program.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/rig.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

// One run of the hub with its rig. `rig` must stay above `rt`, which refers to the runtime inside
// it.
struct HubRun {
  explicit HubRun(std::filesystem::path course = std::filesystem::temp_directory_path())
      : rig{course} {}
  testkit::Rig rig;
  runtime::Runtime& rt = rig.rt;
  // The menu reads the record of keys from this path's parent directory, so a test that writes one
  // removes that directory at its end to keep it from other tests.
  std::filesystem::path journal = testkit::scratch_path("hub_journal") / "journal.csv";
  bool script_ended = false;

  runtime::RunOutcome run(runtime::SharedBlock block) {
    return runtime::run_program("keywise", [&] {
      // Only the end of the script is caught here, inside the program, so that `run_program` sees
      // a normal finish. Other exceptions pass through to it.
      try {
        run_hub_menu(rt, block, journal);
      } catch (const platform::ScriptEnded&) {
        script_ended = true;
      }
    });
  }
  std::string screen() const { return rig.pc.screen().text(); }
};

// The speed setting of 7 is the mark tests look for: the settings page shows it as "fast", and it
// must still be 7 in the block handed to `practice`.
runtime::SharedBlock block_with_choice(i16 choice) {
  runtime::SharedBlock block;
  block.menu_choice = choice;
  block.machine_type = 2;
  block.speed_setting = 7;
  block.colour_file_name = "CTABLE1.DAT";
  block.test_table_name = "TIME1C.DAT";
  return block;
}

TEST(HubMenu, ChoicesOfThePracticeMenuLeadWhereTheirNamesSay) {
  struct Case {
    i16 choice;
    const char* shown;  // a text of the page shown first, or empty when none is shown
    const char* next;   // the program started, or empty when the hub waits
  };
  // No key is typed, so the first wait for one ends the script and leaves the first page on the
  // screen. `kLeftActivity` has no branch of its own in the menu's switch and falls through to the
  // menu.
  for (const Case& c :
       {Case{runtime::kHubMenu, "Your choice >", ""}, Case{runtime::kRunSetup, "", "setup"},
        Case{runtime::kShowSettings, "Pace of displays:  fast", ""},
        Case{runtime::kAboutCourse, "Sound output: none", ""},
        Case{runtime::kKeysHelp, "Ctrl+R   pace of the displays", ""},
        Case{runtime::kLeftActivity, "P   Progress", ""},
        Case{runtime::kTutorial, "", "practice"}}) {
    HubRun run;
    const runtime::RunOutcome outcome = run.run(block_with_choice(c.choice));
    EXPECT_EQ(outcome.next_program, c.next) << c.choice;
    // A run must end in exactly one way: the script runs out when no program is expected next, and
    // does not when one is.
    EXPECT_EQ(run.script_ended, c.next[0] == '\0') << c.choice;
    if (c.shown[0] != '\0') {
      EXPECT_NE(run.screen().find(c.shown), std::string::npos) << run.screen();
    }
  }
}

TEST(HubMenu, AboutThisCourseNamesTheCourseAndWhatItTrains) {
  const std::filesystem::path course = testkit::scratch_path("hub_about");
  std::filesystem::create_directories(course);
  std::ofstream(course / "course.txt")
      << "name=francais\ntitle=Le français\nabout=Des phrases avec é è ê\n";
  HubRun run(course);
  run.run(block_with_choice(runtime::kAboutCourse));
  EXPECT_NE(run.screen().find("This course: Le français"), std::string::npos) << run.screen();
  EXPECT_NE(run.screen().find("  Des phrases avec é è ê"), std::string::npos) << run.screen();
  // Reached even when a check above fails, since `EXPECT_NE` does not leave the test.
  std::filesystem::remove_all(course);
}

TEST(HubMenu, MenuKeysStartTheCourseAgainWithTheBlockAsHandedBack) {
  struct Case {
    const char* keys;
    const char* next;
    i16 choice;
  };
  // "T" checks that capitals work as small letters do. In "xs" the unknown x only shows the menu
  // again, and s starts `setup` with an empty block, hence choice 0 and no check of the speed. In
  // "v l" the v opens the settings page, the space closes it and l is answered by the menu.
  for (const Case& c :
       {Case{"l", "practice", runtime::kLessons}, Case{"T", "practice", runtime::kTutorial},
        Case{"xs", "setup", 0}, Case{"v l", "practice", runtime::kLessons}}) {
    HubRun run;
    run.rig.host.type(c.keys);
    const runtime::RunOutcome outcome = run.run(block_with_choice(runtime::kLeftActivity));
    EXPECT_EQ(outcome.next_program, c.next) << c.keys;
    EXPECT_EQ(outcome.block.menu_choice, c.choice) << c.keys;
    if (c.choice != 0) {
      EXPECT_EQ(outcome.block.speed_setting, 7) << c.keys;  // the block goes on as handed back
    }
  }
  HubRun progress;  // the progress pages, and back to the menu
  progress.rig.host.type("p+");
  progress.run(block_with_choice(runtime::kHubMenu));
  EXPECT_NE(progress.screen().find("levels, speeds and courses"), std::string::npos)
      << progress.screen();
  HubRun back;
  back.rig.host.type("p+x");
  back.run(block_with_choice(runtime::kHubMenu));
  // All three keys must have been taken: p opens the progress pages, + is answered there and x
  // leads back to the menu, where the script ends.
  EXPECT_EQ(back.rig.host.keys_delivered(), 3u);
  EXPECT_NE(back.screen().find("Your choice >"), std::string::npos) << back.screen();
  HubRun quit;
  quit.rig.host.type("q");
  const runtime::RunOutcome outcome = quit.run(block_with_choice(runtime::kHubMenu));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.next_program, "");
  // Tells quitting from a script that merely ran out, which would leave no next program either.
  EXPECT_FALSE(quit.script_ended);
}

// "W" writes the course of the keys due and starts its lessons, under its own name; with no
// key due it says so and the menu goes on.
TEST(HubMenu, PractiseMyWeakKeysStartsTheLessonsOfTheirCourse) {
  HubRun idle(testkit::built_course("everyday"));
  // A record left by an earlier run could make a key due, and w would then start `practice`
  // instead of showing the page.
  std::filesystem::remove_all(idle.journal.parent_path());
  idle.rig.host.type("w");
  idle.run(block_with_choice(runtime::kHubMenu));
  EXPECT_NE(idle.screen().find("No key is due for practice."), std::string::npos) << idle.screen();

  HubRun run(testkit::built_course("everyday"));
  std::filesystem::create_directories(run.journal.parent_path());
  std::ofstream(run.journal.parent_path() / "keys.csv")
      << "2026-12-25T10:00:00+01:00,everyday,f,10,5,6000,5,k,10,0,1000,10\n";
  run.rig.host.type("w");
  const runtime::RunOutcome outcome = run.run(block_with_choice(runtime::kHubMenu));
  EXPECT_EQ(outcome.next_program, "practice");
  // The run began with `kHubMenu` in its block; the choice is changed to the lessons on the way,
  // or `practice` would be started with the hub's own choice.
  EXPECT_EQ(outcome.block.menu_choice, runtime::kLessons);
  EXPECT_EQ(outcome.next_directory, run.journal.parent_path() / "weak" / "everyday-weak");
  EXPECT_EQ(outcome.next_course_name, "everyday-weak");
  std::filesystem::remove_all(run.journal.parent_path());
}

TEST(HubMenu, TheMenuCountsTheKeysDue) {
  HubRun run;
  std::filesystem::create_directories(run.journal.parent_path());
  // The entries of j and k differ only in their fourth number, 6000 against 1000. With f and k
  // alone, as in the next test, one key is due; j makes it two, and the item changes from "key" to
  // "keys".
  std::ofstream(run.journal.parent_path() / "keys.csv")
      << "2026-12-25T10:00:00+01:00,everyday,f,10,5,6000,5,j,10,0,6000,10,k,10,0,1000,10\n";
  run.run(block_with_choice(runtime::kHubMenu));
  EXPECT_NE(run.screen().find("W   Practise my weak keys: 2 keys due"), std::string::npos)
      << run.screen();
  std::filesystem::remove_all(run.journal.parent_path());
}

// The record is read once a start of the hub, not at every showing of the menu: one gone
// after the first showing still gives the count at the next.
TEST(HubMenu, TheMenuReadsTheRecordOfKeysOnce) {
  HubRun run;
  const std::filesystem::path keys = run.journal.parent_path() / "keys.csv";
  std::filesystem::create_directories(run.journal.parent_path());
  std::ofstream(keys) << "2026-12-25T10:00:00+01:00,everyday,f,10,5,6000,5,k,10,0,1000,10\n";
  int menus = 0;
  run.rig.host.set_on_show([&](const platform::ScreenImage& image) {
    // The count goes up only for images that show the menu's prompt, so the settings page in
    // between is not counted. By the first of them the record has already been read, as the item's
    // text needs it.
    if (image.text().find("Your choice >") != std::string::npos && ++menus == 1) {
      std::filesystem::remove(keys);
    }
  });
  // v opens the settings page and x closes it, which brings the menu up a second time, now without
  // the file.
  run.rig.host.type("vx");
  run.run(block_with_choice(runtime::kHubMenu));
  EXPECT_EQ(menus, 2);
  EXPECT_NE(run.screen().find("W   Practise my weak keys: 1 key due"), std::string::npos)
      << run.screen();
  std::filesystem::remove_all(run.journal.parent_path());
}

}  // namespace
}  // namespace kw::hub
