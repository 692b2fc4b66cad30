/*
 * Checks the settings page and the switch of the report flag by running the real code on files in
 * a scratch directory. One test calls `switch_report_flag` directly and compares the bytes of
 * LOGO1.DAT afterwards. The others enter through the hub menu: `settings_then` queues the keys,
 * opens the menu on the settings page and runs it until the menu ends or the keys run out, and the
 * test then reads the screen, the settings file or the outcome of the run.
 */
#include "hub/settings_page.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "hub/hub_menu.h"
#include "runtime/program.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"

namespace kw::hub {
namespace {

// Value 5 of the first line, the report flag, starts at 0. Each of the seven values takes three
// characters, so the line is 21 long before its line end and the flag is the character at offset
// 13.
constexpr char kSettings[] =
    " 0  1  1  7  0  2  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n  Keywise\r\n";

class SettingsPage : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("LOGO1.DAT", kSettings); }
  std::string settings() const { return dir_.read("LOGO1.DAT"); }
  testkit::CourseDir dir_{"settings_page"};
};

// The whole file is compared, blanks and line ends included, so a switch that reformatted a
// neighbouring value would fail here; two switches must give back the very same bytes.
TEST_F(SettingsPage, TheReportFlagSwitchesInTheSettingsFileAlone) {
  runtime::FileTable files(dir_.path());
  EXPECT_EQ(switch_report_flag(files), 1);
  EXPECT_EQ(settings(), " 0  1  1  7  1  2  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n  Keywise\r\n");
  EXPECT_EQ(switch_report_flag(files), 0);
  EXPECT_EQ(settings(), kSettings);
  // A disk that fills while the new file is saved: error 61, and the old file whole.
  runtime::FileTable full(dir_.path());
  full.arm_write_fault({2, ENOSPC, 0});
  try {
    switch_report_flag(full);
    ADD_FAILURE() << "a failed save was not reported";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.number, 61) << e.report("keywise");
  }
  EXPECT_EQ(settings(), kSettings);
  // Last, since the checks above need the file; the error must then name the file without its
  // directory.
  dir_.remove("LOGO1.DAT");
  try {
    switch_report_flag(files);
    ADD_FAILURE() << "a missing settings file was switched";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.file, "LOGO1.DAT");
  }
}

// The hub menu run from the settings page with `keys`, on a rig for the course in `dir` (and
// the settings of a user directory where the rig has one).
runtime::RunOutcome settings_then(testkit::Rig& rig, const std::filesystem::path& dir,
                                  std::string_view keys, runtime::SharedBlock block = {}) {
  block.menu_choice = runtime::kShowSettings;
  // A block left at its defaults gets machine type 2; the blocks that set a type of their own keep
  // it.
  if (block.machine_type == 0) block.machine_type = 2;
  rig.host.type(keys);
  return runtime::run_program("keywise", [&] {
    // When the typed keys run out, `ScriptEnded` stops the menu. It is caught inside the program's
    // body, so the run ends normally and the page stays on the screen to be read.
    try {
      run_hub_menu(rig.rt, block, dir / "journal.csv");
    } catch (const platform::ScriptEnded&) {
    }
  });
}

// The page of a course with its colour scheme and test table, as a learner reads it: the kind
// of screen, the colours by name, the speeds a race offers and where the settings file is.
TEST_F(SettingsPage, NamesTheSettingsAsALearnerKnowsThem) {
  struct Case {
    runtime::SharedBlock block;
    std::string screen, colours, speeds;
  };
  // `grey` holds just the colours 0, 7 and 15, and `eight` none above 7; the page has to find the
  // names "grey and white" and "eight colours" from these values.
  const std::string grey = "7,15,15,15,7,15,0,15,0,0,0,0,0,0,0,0,0,0,0,7,15,0,0,0,7,7,7,7,7,15,7";
  const std::string eight = "7,6,7,3,7,6,0,6,0,0,0,0,0,0,0,0,0,0,0,1,4,0,0,0,7,7,7,7,7,6,7";
  const testkit::CourseDir course{"settings_course", testkit::fixture_course("lessons/course")};
  course.write("CTABLE2.DAT", grey + "\r\n");
  course.write("CTABLE3.DAT", eight + "\r\n");
  // Gives the first two cases a speed table that can be read. TIME1B.DAT is not written here, and
  // the third case expects its error on the page.
  course.write("TIME1C.DAT", course.read("TIMETEST.DAT"));
  testkit::CourseDir user{"settings_page_user"};
  user.write("LOGO1.DAT", kSettings);
  // The values behind the lines all cases share: display flag 0 reads as "colour", speed 7 as
  // "fast", and sound flag 1 as "off", not on.
  const auto block = [](i16 type, const char* colours, const char* table) {
    runtime::SharedBlock b;
    b.machine_type = type;
    b.display_flag = 0;
    b.speed_setting = 7;
    b.sound_flag = 1;
    b.colour_file_name = colours;
    b.test_table_name = table;
    return b;
  };
  for (const Case& c :
       {Case{block(2, "CTABLE1.DAT", "TIME1C.DAT"),
             "fast screen, written straight to display memory", "full colour",
             "10 to 65 words a minute, timed for this machine"},
        Case{block(4, "CTABLE2.DAT", "TIME1C.DAT"), "ANSI console, through escape sequences",
             "grey and white", "10 to 65 words a minute, timed for this machine"},
        Case{block(5, "CTABLE3.DAT", "TIME1B.DAT"), "screen through the 49h video service",
             "eight colours", "TIME1B.DAT cannot be read (error 53)"}}) {
    testkit::Rig rig(course.path(), {}, user.path());
    settings_then(rig, course.path(), "", c.block);
    const std::string path = (user.path() / "LOGO1.DAT").string();
    // The path in lines of 54 columns: this one takes two.
    ASSERT_GT(path.size(), 54u) << path;
    // Beyond two rows of 54 the page shortens the path, and the expected text below would no
    // longer hold.
    ASSERT_LE(path.size(), 108u) << path;
    const std::string expected =
        "\n"
        "   Your settings\n"
        "\n"
        "   Screen:            " +
        c.screen +
        "\n"
        "   Display:           colour\n"
        "   Colours:           " +
        c.colours +
        "\n"
        "   Pace of displays:  fast\n"
        "   Sound:             off\n"
        "   Race speeds:       " +
        c.speeds +
        "\n"
        "\n"
        "   Pace and sound can be changed in the course with Ctrl+R;\n"
        "   everything else by setting up again (S in the Keywise menu).\n"
        "\n"
        "   Your settings file: " +
        path.substr(0, 54) + "\n" + std::string(23, ' ') + path.substr(54) +
        "\n"
        "\n"
        "   W   Speed on the results screen: off\n"
        "       When on, the results of a race show your words a minute\n"
        "       and accuracy under the total, and the choice of speed the\n"
        "       figures that pace the chaser. Press W to switch it.\n"
        "\n"
        "\n"
        "\n"
        "   W switches, any other key goes back\n";
    EXPECT_EQ(rig.pc.screen().text(), expected) << c.screen;
  }
}

TEST_F(SettingsPage, APathTooLongForTwoLinesKeepsItsStartAndItsEnd) {
  testkit::CourseDir user{"settings_page_user"};
  // The two directories and the file name add 92 characters to the user directory, to pass the 108
  // that two rows hold.
  const std::filesystem::path deep = user.path() / std::string(40, 'd') / std::string(40, 'e');
  std::filesystem::create_directories(deep);
  std::ofstream(deep / "LOGO1.DAT", std::ios::binary) << kSettings;
  testkit::Rig rig(dir_.path(), {}, deep);
  settings_then(rig, dir_.path(), "");
  const std::string path = (deep / "LOGO1.DAT").string();
  ASSERT_GT(path.size(), 108u) << path;
  std::vector<std::string> rows;
  std::istringstream screen(rig.pc.screen().text());
  for (std::string row; std::getline(screen, row);) rows.push_back(row);
  ASSERT_GT(rows.size(), 15u);
  EXPECT_EQ(rows[13], "   Your settings file: " + path.substr(0, 54));
  // The second row keeps 54 columns: three dots and the last 51 characters. Of a path of 120
  // characters, 54 + 51 = 105 are shown and the 15 between them dropped.
  EXPECT_EQ(rows[14], std::string(23, ' ') + "..." + path.substr(path.size() - 51));
}

TEST_F(SettingsPage, WOnTheSettingsPageSwitchesItForTheNextRaces) {
  testkit::Rig shown(dir_.path());
  settings_then(shown, dir_.path(), "w");
  const std::string screen = shown.pc.screen().text();
  EXPECT_NE(screen.find("Speed on the results screen: on"), std::string::npos) << screen;
  EXPECT_EQ(settings().substr(0, 21), " 0  1  1  7  1  2  0 ");
  // Switched off again, then on, and the lessons start with it on.
  testkit::Rig lessons(dir_.path());
  // The file holds 1 from the run above while this block starts with the flag off. The two presses
  // take the file to 0 and back to 1, and the block must follow the file: flipping its own value
  // twice would leave it off. "x" leaves the page and "l" starts the lessons.
  const runtime::RunOutcome outcome = settings_then(lessons, dir_.path(), "wwxl");
  EXPECT_EQ(outcome.next_program, "practice");
  EXPECT_EQ(outcome.block.report_flag, 1);
  EXPECT_EQ(settings().substr(0, 21), " 0  1  1  7  1  2  0 ");
}

}  // namespace
}  // namespace kw::hub
