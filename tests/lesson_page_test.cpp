// Lesson pages as the presenter shows them: colours, pauses, accepted keys, the status message
// of the label, the prompt, and a page at the end of its file. Each test puts one page of
// tests/fixtures/lessons/pages/ in place of section 12.

#include <gtest/gtest.h>

#include "tests/testkit/lesson_rig.h"

namespace kw::testkit {
namespace {

constexpr char kCtrlE = 5;

std::vector<int> line_attrs(const LessonRig& run) {
  std::vector<int> attrs;
  for (int row = 2; row <= 9; ++row) attrs.push_back(run.attr_at(row, 5));
  return attrs;
}

TEST(LessonPage, ColourEntriesInOrderWithExplicitColours) {
  LessonCourse course;
  course.put_page("lsnsec12.dat", "colours.dat");
  LessonRig run(course);
  ASSERT_FALSE(run.run());
  // Line 3 (3, 0) + (14, 05): foreground 14 on background 5; line 4 colour 2, line 5 colour 11
  // on the blue background; line 7 foreground 5 on black. The entry of line 9, never drawn,
  // holds back the entry of line 8.
  EXPECT_EQ(line_attrs(run), (std::vector<int>{23, 23, 94, 18, 27, 23, 5, 23}));
  EXPECT_EQ(run.text_at(9, 5, 10), "line eight");
}

TEST(LessonPage, MonochromeKnowsInverseBrightAndNormal) {
  LessonCourse course;
  course.put_page("lsnsec12.dat", "colours.dat");
  runtime::SharedBlock block = lesson_block();
  block.display_flag = 1;
  block.background_colour = 0;
  platform::MachineSettings mono;
  mono.mono_adapter = true;
  LessonRig run(course, block, mono);
  ASSERT_FALSE(run.run());
  EXPECT_EQ(line_attrs(run), (std::vector<int>{7, 7, 112, 7, 15, 7, 7, 7}));
}

TEST(LessonPage, MachineType5DrawsForegroundTwoAsAttributeFive) {
  LessonCourse course;
  course.put_page("lsnsec12.dat", "colours.dat");
  runtime::SharedBlock block = lesson_block();
  block.machine_type = 5;
  LessonRig run(course, block);
  ASSERT_FALSE(run.run());
  const std::vector<int> attrs = line_attrs(run);
  EXPECT_EQ(attrs[3], attrs[6]);  // line 4 (18) looks like line 7 (5)
  EXPECT_NE(attrs[3], attrs[0]);
}

TEST(LessonPage, PausesInLineOrderAndLength9IsThreeUnits) {
  LessonCourse course;
  course.put_page("lsnsec12.dat", "colours.dat");
  LessonRig run(course);
  ASSERT_FALSE(run.run());
  // One pause of 3 units of 500 steps after line 2; the pair of line 9 holds back the pair of
  // line 4. The polls of the wait add a few milliseconds.
  EXPECT_GE(run.rig.host.now_ms(), 1500);
  EXPECT_LT(run.rig.host.now_ms(), 2000);
}

TEST(LessonPage, CtrlEInAPauseStopsThePage) {
  LessonCourse course;
  course.put_page("lsnsec12.dat", "colours.dat");
  LessonRig run(course);
  run.rig.host.key_at(300, std::string(1, kCtrlE));
  EXPECT_TRUE(run.run());  // back to the main menu
  EXPECT_LT(run.rig.host.now_ms(), 1000);
  EXPECT_EQ(run.text_at(3, 5, 8), "line two");
  EXPECT_EQ(run.text_at(4, 5, 10), std::string(10, ' '));   // line 3 was not drawn
  EXPECT_EQ(run.text_at(23, 1, 20), std::string(20, ' '));  // nor the prompt line
  EXPECT_EQ(run.p.pending_result, 0);
}

TEST(LessonPage, OnlyTheAcceptedKeysEndTheWait) {
  LessonCourse course;
  course.put_page("lsnsec12.dat", "keys.dat");
  auto run = walk(course, "a");
  EXPECT_EQ(run->p.lessons.page_number, 1);
  EXPECT_EQ(run->text_at(25, 3, 42), "Note: Only Enter or the space bar, please ");
  for (const char* key : {"\r", " "}) {
    run = walk(course, std::string("a") + key);
    EXPECT_EQ(run->p.lessons.page_number, 2) << int{key[0]};
    EXPECT_EQ(run->text_at(25, 1, 10), std::string(10, ' '));  // the next key erased it
  }
}

TEST(LessonPage, PromptTextPShowsTheIndexName) {
  LessonCourse course;
  course.put_page("lsnsec12.dat", "keys.dat");
  LessonRig run(course);
  ASSERT_FALSE(run.run());
  EXPECT_EQ(run.text_at(23, 2, 16), "\x02  LESSON INDEX ");
}

TEST(LessonPage, TheLabelGivesTheStatusMessage) {
  struct Case {
    const char* label;
    const char* row_25;  // from column 3
  };
  for (const Case& c :
       {Case{"Xanything at all:", "Note:  "}, Case{"-Enter, please:", "Note: Enter, please "},
        Case{"A:", "Note:  "}, Case{"AX:", "        "}}) {
    LessonCourse course;
    std::string page = read_file(lesson_fixture("pages/keys.dat"));
    page.replace(0, page.find('\n'), std::string("\"") + c.label + "keys page\"");
    course.write("lsnsec12.dat", page);
    auto run = walk(course, "a");
    const std::string expected = c.row_25;
    EXPECT_EQ(run->text_at(25, 3, static_cast<int>(expected.size())), expected) << c.label;
  }
}

TEST(LessonPage, AGroupCutOffByTheEndOfTheFileIsUsedAsRead) {
  LessonCourse course;
  course.put_page("lsnsec12.dat", "unterminated.dat");
  auto run = walk(course, "");
  EXPECT_EQ(run->text_at(3, 5, 26), "This page has no end line.");
  run = walk(course, "\r");
  EXPECT_EQ(run->p.lessons.page_number, 2);
}

TEST(LessonPage, AFaultIsReportedAtItsLineOfTheFile) {
  // A blank line and a line of two fields put the group's lines and the file's lines apart.
  LessonCourse course;
  course.write("lsnsec12.dat",
               "-Press Enter to begin:welcome page\r\n\r\nunused\r\n"
               "\"230201  Press Enter\"\r\n"
               "23  250100002340031005100710091001149900\r\nX999\r\n");
  try {
    walk(course, "\r");
    ADD_FAILURE() << "the page with 23 text lines was taken";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.report("practice"),
              "practice: error 80 (bad data): lsnsec12.dat:5: page has 23 text lines, at most 22");
  }
  course.write("lsnsec12.dat", "-Press Enter:welcome, page\r\nunused\r\nshort\r\nX999\r\n");
  try {
    walk(course, "\r");
    ADD_FAILURE() << "the page with a short prompt line was taken";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.report("practice"),
              "practice: error 80 (bad data): lsnsec12.dat:2: prompt line has 6 characters, at "
              "least 8");
  }
}

}  // namespace
}  // namespace kw::testkit
