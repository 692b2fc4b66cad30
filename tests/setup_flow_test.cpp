// The setup program from start to hand-over: the colour and monochrome paths, the answers
// written to "LOGO1.DAT", the machine menu, a machine that draws nothing, and the two endings.

#include <gtest/gtest.h>

#include "tests/testkit/setup_run.h"

namespace kw::setup_tests {
namespace {

constexpr char kIbmColour[] = "oem=0,display=colour";
constexpr char kIbmMono[] = "oem=0,display=mono";
constexpr char kCarried[] = "Keywise typing course\r\n   indented line, with a comma\r\n";

// Page texts of the fixture, one from each page that tells the paths apart.
constexpr char kMonoPage[] = "Your screen shows one colour.";        // page 4
constexpr char kColourTestPage[] = "Colour test";                    // page 5
constexpr char kColourOnlyPage[] = "Lessons on a blue background?";  // page 6
constexpr char kQuietPage[] = "Quiet lessons?";                      // page 7
constexpr char kClosingPage[] = "Your settings are saved.";          // page 10

bool is_blank(const platform::ScreenImage& screen) {
  return screen.text().find_first_not_of('\n') == std::string::npos;
}

bool any_cell_is(const platform::ScreenImage& screen, std::uint8_t ch) {
  for (const platform::Cell& cell : screen.cells) {
    if (cell.ch == ch) return true;
  }
  return false;
}

TEST(SetupFlow, ColourPathSavesEveryAnswerAndStartsTheHub) {
  Course course;
  // page 1, page 2, colour test "2", page 6 Enter, page 7 Enter, page 8 other, page 9 "3",
  // page 10, page 11 other than Enter.
  const SetupResult run =
      run_setup(course, kIbmColour, {"a", "a", "2", "\r", "\r", "x", "3", "a", "x"});

  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.outcome.next_program, "KWHUB.EXE");
  EXPECT_EQ(run.outcome.block, runtime::SharedBlock{});
  EXPECT_TRUE(run.showed(kColourTestPage));
  EXPECT_TRUE(run.showed(kColourOnlyPage));
  EXPECT_TRUE(run.showed(kClosingPage));
  EXPECT_FALSE(run.showed(kMonoPage));
  EXPECT_TRUE(any_cell_is(run.frame_with(kColourTestPage), 219));  // the two colour bars
  // Value 1 black and white, 2 from Enter, 3 Enter, 4 other key, 5 as read, 6 "3" stores 4,
  // 7 always 0; then the machine found (IBM, model FC) and the carried lines.
  EXPECT_EQ(course.read("LOGO1.DAT"),
            std::string(" 2  1  1  4  5  4  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n") + kCarried);
}

// The IBM record drives the screen through display memory (type 2, found monochrome while
// detecting) or through the video services (type 3, found monochrome after the opening pages).
class MonochromePath : public ::testing::TestWithParam<int> {};

TEST_P(MonochromePath, SkipsTheColourPagesAndClearsToBlack) {
  Course course;
  course.write("MACHINE.DAT", "0,IBM PC," + std::to_string(GetParam()) + ",1,11,1,0\r\n");
  course.write("LOGO1.DAT", std::string(" 0  1  0  7  3  1  0 \r\n\r\n") + kCarried);
  // page 1, page 2, page 4 "2", page 7 Enter, page 8 Enter, page 9 "4", page 10, page 11.
  const SetupResult run = run_setup(course, kIbmMono, {"a", "a", "2", "\r", "\r", "4", "a", "x"});

  EXPECT_EQ(run.outcome.next_program, "KWHUB.EXE");
  EXPECT_TRUE(run.showed(kMonoPage));
  EXPECT_FALSE(run.showed(kColourTestPage));
  EXPECT_FALSE(run.showed(kColourOnlyPage));
  for (const platform::ScreenImage& frame : run.frames) EXPECT_FALSE(any_cell_is(frame, 219));
  // `fill_attr` is still 0 when page 7 clears the screen; its text stands in attribute 7.
  const platform::ScreenImage page7 = run.frame_with(kQuietPage);
  ASSERT_TRUE(page7.mono);
  EXPECT_EQ(page7.at(platform::Place1{25, 40}).attr, 0);
  EXPECT_EQ(page7.at(platform::Place1{3, 3}), (platform::Cell{'Q', 7}));
  // "2" on page 4 gives black and white; value 2 of 1 becomes 0 without page 6; "4" stores 3.
  EXPECT_EQ(lines_of(course.read("LOGO1.DAT"))[0], " 2  0  1  7  3  3  0 ");
}

INSTANTIATE_TEST_SUITE_P(IbmMachines, MonochromePath, ::testing::Values(2, 3));

TEST(SetupFlow, ColourChosenInColourDrawsTheLaterPagesYellowOnBlue) {
  Course course;
  course.write("LOGO1.DAT", std::string(" 2  0  0  7  0  1  0 \r\n\r\n") + kCarried);
  const SetupResult run = run_setup(course, kIbmColour, {"a", "a", "1"});

  EXPECT_TRUE(run.waiting_for_key);
  const platform::ScreenImage page6 = run.frame_with(kColourOnlyPage);
  EXPECT_EQ(page6.at(platform::Place1{4, 3}), (platform::Cell{'L', 30}));
  EXPECT_EQ(page6.at(platform::Place1{25, 40}).attr, 17);
  EXPECT_EQ(page6.border, 1);
}

TEST(SetupFlow, WrongKeysShowTheRemindersAndAskAgain) {
  Course course;
  course.write("LOGO1.DAT", std::string(" 2  0  0  7  0  1  0 \r\n\r\n") + kCarried);
  const std::string f1 = std::string("\0;", 2);
  // Colour test: F1, "3", "q", then "1"; page 9: "0", "5", "q", Enter, then "4".
  const SetupResult run =
      run_setup(course, kIbmColour,
                {"a", "a", f1, "3", "q", "1", "x", "x", "x", "0", "5", "q", "\r", "4", "a", "x"});

  EXPECT_EQ(run.outcome.next_program, "KWHUB.EXE");
  EXPECT_EQ(run.frame_with(kColourTestPage).text().find("Please press 1 or 2."), std::string::npos);
  EXPECT_TRUE(run.showed("Please press 1 or 2."));
  EXPECT_TRUE(run.showed("Please press a key from 1 to 4."));
  // "1" turns value 1 from 2 into 0; "4" on page 9 stores 3.
  EXPECT_EQ(lines_of(course.read("LOGO1.DAT"))[0], " 0  0  0  4  0  3  0 ");
}

TEST(SetupFlow, SettingsFileOfTwoLinesIsWrittenBackWithTwoLines) {
  Course course;
  course.write("LOGO1.DAT", " 0  0  0  7  0  1  0 \r\n 2 CTABLE1.DATTIME1.DAT 0 \r\n");
  const SetupResult run =
      run_setup(course, kIbmColour, {"a", "a", "1", "x", "x", "x", "1", "a", "x"});

  EXPECT_EQ(run.outcome.next_program, "KWHUB.EXE");
  EXPECT_EQ(course.read("LOGO1.DAT"), " 0  0  0  4  0  1  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n");
}

TEST(SetupFlow, UnknownMachineCodeLeadsToTheMenu) {
  Course course;
  // Menu "3": the ANSI machine with code 36; then the pages on machine type 4.
  const SetupResult run =
      run_setup(course, "oem=99", {"3", "a", "a", "1", "x", "x", "x", "2", "a", "x"});

  EXPECT_NE(run.console.find("Choose Your Machine >"), std::string::npos);
  EXPECT_EQ(run.outcome.next_program, "KWHUB.EXE");
  EXPECT_TRUE(run.showed(kQuietPage));
  EXPECT_EQ(lines_of(course.read("LOGO1.DAT"))[1], " 4 CTABLE3.DATTIME3.DAT 36 ");
}

TEST(SetupFlow, MachineTypeZeroDrawsNothingButReadsThePagesAndAwaitsTheKeys) {
  const std::vector<std::string> keys = {"a", "a", "1", "x", "x", "x", "1", "a", "x"};
  Course course;
  course.write("MACHINE.DAT", "0,Nothing on screen,0,1,1,1,0\r\n");
  const SetupResult short_of_a_key =
      run_setup(course, kIbmColour, std::vector<std::string>(keys.begin(), keys.end() - 1));
  EXPECT_TRUE(short_of_a_key.waiting_for_key);

  const SetupResult run = run_setup(course, kIbmColour, keys);
  EXPECT_EQ(run.outcome.next_program, "KWHUB.EXE");
  for (const platform::ScreenImage& frame : run.frames) EXPECT_TRUE(is_blank(frame));
  EXPECT_TRUE(is_blank(run.screen));
  EXPECT_EQ(lines_of(course.read("LOGO1.DAT"))[1], " 0 CTABLE1.DATTIME1C.DAT 0 ");
}

TEST(SetupFlow, EnterOnTheLastPageEndsAtTheShell) {
  Course course;
  const SetupResult run =
      run_setup(course, kIbmColour, {"a", "a", "1", "x", "x", "x", "1", "a", "\r"});

  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.outcome.next_program, "");
  std::string twenty_lines;
  for (int i = 0; i < 20; ++i) twenty_lines += "\r\n";
  ASSERT_GE(run.console.size(), twenty_lines.size());
  EXPECT_EQ(run.console.substr(run.console.size() - twenty_lines.size()), twenty_lines);
  EXPECT_EQ(run.screen.cols, 80);
  EXPECT_EQ(run.screen.cursor(), (platform::Place1{25, 1}));
}

class SystemProblem : public ::testing::TestWithParam<int> {};

TEST_P(SystemProblem, MissingScreenTextFileIsReportedOnEveryMachineType) {
  Course course;
  course.write("MACHINE.DAT", "0,Machine," + std::to_string(GetParam()) + ",1,1,1,0\r\n");
  course.remove("setup.dat");
  const SetupResult run = run_setup(course, kIbmColour, {});

  EXPECT_EQ(run.outcome.next_program, "");
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_NE(run.screen.text().find("SYSTEM PROBLEM BASICA #  53 Line 26020 Please get help."),
            std::string::npos)
      << run.screen.text();
  // The same line, and the file that was missing, go to standard error once the screen is gone.
  EXPECT_EQ(run.outcome.error_report,
            "SYSTEM PROBLEM BASICA #  53 Line 26020 Please get help.\n"
            "setup: error 53 (file not found): setup.dat");
}

INSTANTIATE_TEST_SUITE_P(MachineTypes, SystemProblem, ::testing::Range(0, 6));

}  // namespace
}  // namespace kw::setup_tests
