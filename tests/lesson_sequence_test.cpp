// The lesson sequence walked headless on the fixture course: the pages of sections 12 to 14,
// the set-up choices of the race and the reactions to the control keys.

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "tests/testkit/lesson_rig.h"

namespace kw::testkit {
namespace {

constexpr char kCtrlA = 1, kCtrlB = 2, kCtrlD = 4, kCtrlE = 5, kCtrlN = 14, kCtrlR = 18;

// The colours of the fixture's colour scheme on the lesson background (blue).
constexpr std::uint8_t kNormal = 23, kSelection = 30, kLesson = 19;

TEST(LessonSequence, WalksTheSetUpStepsWithTheKeysChosen) {
  LessonCourse course;
  runtime::SharedBlock block = lesson_block();
  block.report_flag = 1;
  // Enter on the welcome page; "4" is listed by the level page but has no level and is refused;
  // "2"; "M" is listed by the speed page but gives no speed entry; "h"; "x" is not listed by
  // the line-end page; the blank. Each walk stops where its keys run out.
  auto run = walk(course, "\r4", block);
  ASSERT_FALSE(run->returned);
  EXPECT_EQ(run->text_at(25, 3, 28), "Note: Please press 1, 2 or 3");
  EXPECT_EQ(run->text_at(23, 39, 1), "4");  // the page echoed the key it accepted
  EXPECT_EQ(run->p.race.drill_level, 1);

  run = walk(course, "\r42", block);
  EXPECT_EQ(run->p.race.drill_level, 2);
  EXPECT_EQ(run->p.race.record_length, 52);
  EXPECT_EQ(run->text_at(9, 33, 16), "2 - middle lines");
  EXPECT_EQ(run->attr_at(9, 33), kSelection);
  EXPECT_EQ(run->attr_at(7, 33), kNormal);
  EXPECT_EQ(run->text_at(3, 10, 12), "Choose how h");  // the level page stays under the list
  EXPECT_EQ(run->text_at(14, 41, 3), " 10");
  EXPECT_EQ(run->text_at(19, 41, 3), " 35");
  EXPECT_EQ(run->text_at(14, 55, 3), " 40");
  EXPECT_EQ(run->text_at(19, 55, 3), " 65");
  EXPECT_EQ(run->attr_at(15, 56), kLesson);  // the working colour of sections 13 and 14

  run = walk(course, "\r42M", block);
  EXPECT_EQ(run->text_at(25, 3, 39), "Note: Please press a letter from A to L");
  EXPECT_EQ(run->p.race.speed_index, 5);

  run = walk(course, "\r42Mh", block);
  EXPECT_EQ(run->p.race.speed_index, 8);
  EXPECT_EQ(run->p.race.target_speed, 45);
  EXPECT_EQ(run->p.race.step_count, 222);
  EXPECT_EQ(run->text_at(15, 55, 17), " 45 <- your speed");
  EXPECT_EQ(run->attr_at(15, 55), kSelection);
  EXPECT_EQ(run->attr_at(15, 70), kSelection);
  EXPECT_EQ(run->attr_at(14, 55), kLesson);
  const std::string report = "Test Report: count= 222  1  100  45 Table-TIMETEST.DAT";
  EXPECT_EQ(run->text_at(1, 1, static_cast<int>(report.size()) + 1), report + " ");
  EXPECT_EQ(run->attr_at(1, 1), 15);

  run = walk(course, "\r42Mhx", block);
  EXPECT_EQ(run->text_at(25, 3, 42), "Note: Only Enter or the space bar, please ");
  EXPECT_EQ(run->p.lessons.page_number, 4);

  run = walk(course, "\r42Mhx ", block);
  EXPECT_EQ(run->p.race.line_end_key, 32);
  EXPECT_EQ(run->p.lessons.page_number, 5);
  EXPECT_EQ(run->text_at(22, 21, 32), "Get ready: the chaser is coming.");
  EXPECT_EQ(run->text_at(1, 1, 5), "     ");  // the line-end page cleared the screen
  EXPECT_EQ(run->p.race.chaser_art[0], " }(((\xB2\xB2\xB2}O:");
  EXPECT_EQ(run->p.race.chaser_blank, std::string(12, ' '));

  // Step 6 runs the race, which waits for its first key.
  run = walk(course, "\r42Mhx \r", block);
  EXPECT_FALSE(run->returned);
  EXPECT_EQ(run->p.lessons.page_number, 6);
  EXPECT_EQ(run->p.race.line_end_key, 32);
  EXPECT_EQ(run->p.pending_result, 0);
  EXPECT_EQ(run->p.shared.menu_choice, runtime::kLessons);
}

TEST(LessonSequence, SpeedLettersInEitherCase) {
  LessonCourse course;
  for (const char* letter : {"B", "b", "L", "l", "A"}) {
    auto run = walk(course, std::string("\r1") + letter);
    const int expected = (letter[0] | 32) - 'a' + 1;
    EXPECT_EQ(run->p.race.speed_index, expected) << letter;
    EXPECT_EQ(run->p.race.target_speed, 5 + 5 * expected) << letter;
  }
}

// The wall stands on rows 20 to 1 at columns 16 down to 10.
bool wall_drawn(const LessonRig& run) {
  const platform::ScreenImage s = run.screen();
  for (int row = 1; row <= 20; ++row) {
    const int col = row >= 17 ? 16 : 10 + (row + 1) / 3;
    if (s.at(platform::Place1{row, col}).ch != 219 ||
        s.at(platform::Place1{row, col + 1}).ch != 219)
      return false;
  }
  return true;
}

TEST(LessonSequence, TheWallIsDrawnWhereTheMachineCanShowIt) {
  struct Case {
    int machine_type;
    int display_flag;
    bool wall;
  };
  for (const Case& c : {Case{2, 0, true}, Case{3, 0, true}, Case{2, 2, true}, Case{2, 1, false},
                        Case{4, 0, false}, Case{5, 0, false}}) {
    LessonCourse course;
    runtime::SharedBlock block = lesson_block();
    block.machine_type = static_cast<std::int16_t>(c.machine_type);
    block.display_flag = static_cast<std::int16_t>(c.display_flag);
    platform::MachineSettings settings;
    settings.mono_adapter = c.display_flag == 1;
    auto run = walk(course, "\r1a\r", block, settings);
    ASSERT_EQ(run->p.lessons.page_number, 5);
    EXPECT_EQ(wall_drawn(*run), c.wall)
        << "type " << c.machine_type << " display " << c.display_flag;
    if (c.wall && c.display_flag == 0) {
      EXPECT_EQ(run->attr_at(20, 16), 16);
    }
  }
}

// Black and white on a colour adapter: the speed list and the wall are drawn in colours that
// show (white on black), not in the background's own colour.
TEST(LessonSequence, BlackAndWhiteShowsTheSpeedListAndTheWall) {
  for (const std::int16_t background : std::initializer_list<std::int16_t>{0, 1}) {
    LessonCourse course;
    runtime::SharedBlock block = lesson_block();
    block.display_flag = 2;
    block.background_colour = background;
    auto run = walk(course, "\r2", block);
    EXPECT_EQ(run->text_at(14, 41, 3), " 10");
    EXPECT_EQ(run->attr_at(14, 42), 7) << "background " << background;
    EXPECT_EQ(run->attr_at(19, 56), 7) << "background " << background;
    run = walk(course, "\r1a\r", block);
    ASSERT_EQ(run->p.lessons.page_number, 5);
    ASSERT_TRUE(wall_drawn(*run));
    EXPECT_EQ(run->attr_at(20, 16), 7) << "background " << background;
  }
}

TEST(LessonSequence, ClearsTheRowsThePageNames) {
  LessonCourse course;
  // Step 1 clears the whole screen (99): its last line at row 9 is gone.
  auto run = walk(course, "\r");
  EXPECT_EQ(run->text_at(3, 10, 8), "Choose h");
  EXPECT_EQ(run->text_at(9, 10, 10), std::string(10, ' '));
  // The level page (0) leaves the screen as it is for the echo of step 3 and the speed list.
  run = walk(course, "\r3");
  EXPECT_EQ(run->text_at(3, 10, 8), "Choose h");
  EXPECT_EQ(run->text_at(11, 33, 14), "3 - long lines");
  EXPECT_EQ(run->attr_at(11, 33), kSelection);
}

TEST(LessonSequence, ControlKeysLeaveTheSequence) {
  struct Case {
    char key;
    int pending_result;
    int menu_choice;
  };
  LessonCourse course;
  for (const Case& c :
       {Case{kCtrlA, 1, runtime::kLessons}, Case{kCtrlR, 5, runtime::kLessons},
        Case{kCtrlE, 0, runtime::kLessons}, Case{kCtrlD, 0, runtime::kLeftActivity}}) {
    auto run = walk(course, std::string("\r") + c.key);
    EXPECT_TRUE(run->returned) << int{c.key};
    EXPECT_EQ(run->p.lessons.page_number, 2) << int{c.key};
    EXPECT_EQ(run->p.pending_result, c.pending_result) << int{c.key};
    EXPECT_EQ(run->p.shared.menu_choice, c.menu_choice) << int{c.key};
    EXPECT_EQ(run->p.keys.activity_result, 0) << int{c.key};
  }
}

TEST(LessonSequence, CtrlBStartsAgainWithTheTitleScreen) {
  LessonCourse course;
  auto run = walk(course, std::string("\r2") + kCtrlB);
  EXPECT_FALSE(run->returned);
  EXPECT_EQ(run->p.lessons.page_number, 1);
  EXPECT_EQ(run->text_at(3, 10, 27), "Welcome to the typing race.");
  EXPECT_EQ(run->p.race.drill_level, 1);  // the start-up set the visit's settings again
  EXPECT_EQ(run->p.first_activity, 1);
}

TEST(LessonSequence, CtrlNSkipsTheAfterHook) {
  LessonCourse course;
  auto run = walk(course, std::string("\r") + kCtrlN);
  // No level was taken: level 1 is echoed, and the speed list waits for its letter.
  EXPECT_EQ(run->p.lessons.page_number, 3);
  EXPECT_EQ(run->p.race.drill_level, 1);
  EXPECT_EQ(run->attr_at(7, 33), kSelection);
  EXPECT_EQ(run->text_at(14, 41, 3), " 10");
}

TEST(LessonSequence, BrokenCourseFilesStopWithTheirNameAndLine) {
  struct Case {
    const char* what;
    const char* file;
    const char* contents;  // nullptr: the file is missing
    int number;
    int line;
  };
  const std::string speed_page_bad_prompt = [] {
    LessonCourse course;
    std::string s = course.read("lsnsec13.dat");
    const std::string prompt = "\"230201  Choose a speed: press its letter\"";
    return s.replace(s.find(prompt), prompt.size(), "2302");
  }();
  const std::string too_fast = [] {
    LessonCourse course;
    std::string s = course.read("TIMETEST.DAT");
    return s.replace(s.rfind("10,15,"), 2, "400");
  }();
  std::string long_group;
  for (int i = 0; i < 31; ++i) long_group += "a line\n";
  for (const Case& c :
       {Case{"missing section file", "lsnsec13.dat", nullptr, 53, 0},
        Case{"group of 31 lines", "lsnsec12.dat", long_group.c_str(), 80, 31},
        Case{"speed page prompt", "lsnsec13.dat", speed_page_bad_prompt.c_str(), 80, 14},
        Case{"missing test table", "TIMETEST.DAT", nullptr, 53, 0},
        Case{"short test table", "TIMETEST.DAT", "10,1000\n15,667\n", 62, 0},
        Case{"offered speed too fast to look up", "TIMETEST.DAT", too_fast.c_str(), 80, 17}}) {
    LessonCourse course;
    if (c.contents) {
      course.write(c.file, c.contents);
    } else {
      course.remove(c.file);
    }
    try {
      walk(course, "\r1");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.number, c.number) << c.what;
      EXPECT_NE(e.report("practice").find(c.file), std::string::npos)
          << c.what << ": " << e.report("practice");
      if (c.line != 0) {
        EXPECT_EQ(e.line, c.line) << c.what;
      }
    }
  }
}

}  // namespace
}  // namespace kw::testkit
