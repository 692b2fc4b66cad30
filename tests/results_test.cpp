// The end of whole races run headless: the outcome message, the figures of the results screen
// in their places, the history of totals and the choice of what comes next.

#include <gtest/gtest.h>

#include "tests/testkit/race_rig.h"

namespace kw::testkit {
namespace {

constexpr char kCtrlN = 14;

// Level 2 at 40 words per minute: 9 points a letter, 45 for an error.
constexpr RaceChoices kLevel2At40 = {.level = '2', .speed = 'g'};

// A figure of the results screen: `width` columns from `col`.
std::string figure(const LessonRig& run, int row, int col, int width) {
  return run.text_at(row, col, width);
}

TEST(Results, ACatchShowsTheFiguresOfItsWords) {
  // 40 letters in completed words and 3 errors (a letter where a blank is due), then caught on
  // line 2: score 360 - 135 = 225.
  LessonCourse course;
  put_race_line(course, 2, "forty letters make this line just long enough ok");
  auto run = race_rig(course, kLevel2At40);
  race_keys(*run, "fortyx lettersx makex this line just long enough ok\r", 0);
  ASSERT_FALSE(run->run());  // the results page waits for its key
  EXPECT_EQ(run->p.race.typing.race_outcome, practice::kCaught);
  EXPECT_EQ(run->p.race.typing.race_errors, 3);
  EXPECT_EQ(figure(*run, 7, 45, 2), " 2");      // level
  EXPECT_EQ(figure(*run, 8, 45, 2), "40");      // speed
  EXPECT_EQ(figure(*run, 12, 14, 4), " 280");   // speed points
  EXPECT_EQ(figure(*run, 14, 13, 5), " -135");  // error points
  EXPECT_EQ(figure(*run, 16, 14, 4), "  80");   // level points
  EXPECT_EQ(figure(*run, 18, 14, 4), "   0");   // no finish bonus
  EXPECT_EQ(figure(*run, 20, 13, 5), "  225");  // total
  EXPECT_EQ(figure(*run, 10, 65, 5), "     ");  // no earlier race
  EXPECT_EQ(run->p.race.score_history[0], 225);
  EXPECT_EQ(run->p.race.score_history[1], practice::kNoScore);
  // The frames, the page's labels and its prompt.
  EXPECT_EQ(static_cast<unsigned char>(run->text_at(3, 8, 1)[0]), 201);
  EXPECT_EQ(static_cast<unsigned char>(run->text_at(22, 53, 1)[0]), 188);
  EXPECT_EQ(static_cast<unsigned char>(run->text_at(3, 59, 1)[0]), 201);
  EXPECT_EQ(run->text_at(7, 10, 5), "Level");
  EXPECT_EQ(run->text_at(23, 5, 10), "C = change");
}

TEST(Results, SixLinesTypedEarnTheFinishBonus) {
  struct Case {
    std::string first_line;  // the keys of line 1
    int score;
    std::string shown;  // the score on row 23 when the race ends: 1.3 times the score
    std::string errors, levels, speeds, bonus, total;
  };
  // Six lines of 5 letters: 270 points, less 45 for the error of the second case.
  for (const Case& c : {Case{"go now\r", 270, " 351", "    0", "  60", " 210", "  81", "  351"},
                        Case{"gox now\r", 225, " 293", "  -45", "  60", " 210", "  68", "  293"}}) {
    LessonCourse course;
    put_race_line(course, 2, "go now");
    const std::string keys = c.first_line + "go now\rgo now\rgo now\rgo now\rgo now\r";
    const std::int64_t last_key_ms = 50 * static_cast<std::int64_t>(keys.size() - 1);
    auto run = race_rig(course, kLevel2At40);
    race_keys(*run, keys, 0);
    run_until(*run, last_key_ms + 200);  // the last key is judged, its word scored
    EXPECT_EQ(run->p.race.typing.race_outcome, practice::kAllTyped) << c.score;
    EXPECT_EQ(run->p.race.typing.score, c.score);
    EXPECT_EQ(run->text_at(23, 10, 4), c.shown);
    EXPECT_EQ(run->text_at(23, 21, 19), "All six lines done!");

    run = race_rig(course, kLevel2At40);
    race_keys(*run, keys, 0);
    ASSERT_FALSE(run->run());
    EXPECT_EQ(figure(*run, 12, 14, 4), c.speeds) << c.score;
    EXPECT_EQ(figure(*run, 14, 13, 5), c.errors);
    EXPECT_EQ(figure(*run, 16, 14, 4), c.levels);
    EXPECT_EQ(figure(*run, 18, 14, 4), c.bonus);
    EXPECT_EQ(figure(*run, 20, 13, 5), c.total);
    EXPECT_EQ(run->p.race.score_history[0], std::stoi(c.total));
  }
}

// The results screen of six lines of "go now" typed from 10:00:06 on, the first line as
// `first_line`, with `report_flag`.
platform::ScreenImage results_of(const std::string& first_line, std::int16_t report_flag) {
  LessonCourse course;
  put_race_line(course, 2, "go now");
  runtime::SharedBlock block = quiet_block();
  block.report_flag = report_flag;
  auto run = race_rig(course, kLevel2At40, block);
  race_keys(*run, first_line + "go now\rgo now\rgo now\rgo now\rgo now\r", 0);
  EXPECT_FALSE(run->run());
  return run->screen();
}

TEST(Results, SpeedAndAccuracyStandInsideTheBoxWhenTheReportFlagIsOne) {
  struct Case {
    std::string first_line;
    std::int16_t report_flag;
    std::string shown;  // row 21 from column 9, in the total's colour
  };
  // 288 characters in 2 whole seconds; 42 or 43 keys judged, in the last case 42 of 43 right.
  for (const Case& c :
       {Case{"go now\r", 1, "     wpm= 1440   accuracy= 100%"}, Case{"go now\r", 2, ""},
        Case{"go now\r", 0, ""}, Case{"gox now\r", 1, "     wpm= 1440   accuracy= 98%"}}) {
    const platform::ScreenImage shown = results_of(c.first_line, c.report_flag);
    const platform::ScreenImage plain = results_of(c.first_line, 0);
    const platform::Place1 total{20, 13};
    const int last = 8 + static_cast<int>(c.shown.size());
    for (int row = 1; row <= platform::ScreenImage::kRows; ++row) {
      for (int col = 1; col <= shown.cols; ++col) {
        const platform::Cell& cell = shown.at(platform::Place1{row, col});
        if (row == 21 && col >= 9 && col <= last) {
          EXPECT_EQ(cell.ch, static_cast<std::uint8_t>(c.shown[col - 9])) << c.shown << col;
          EXPECT_EQ(cell.attr, shown.at(total).attr) << c.shown << col;
        } else {  // the rest as without the figure, the left border of row 21 included
          EXPECT_EQ(cell, plain.at(platform::Place1{row, col})) << c.shown << row << "," << col;
        }
      }
    }
    EXPECT_EQ(shown.at(platform::Place1{21, 8}).ch, 0xBA) << c.shown;
  }
}

// Races of one visit, each left with Ctrl-N after the first key and `errors` wrong keys, and
// repeated with "r": race i costs 10 x i points at level 1 and 10 words per minute.
std::unique_ptr<LessonRig> races_with_errors(const LessonCourse& course, int races) {
  put_race_line(course, 1, "Sam has  a red cap");
  auto run = race_rig(course);
  std::int64_t at = 0;
  for (int i = 1; i <= races; ++i) {
    if (i > 1) {
      race_keys(*run, "r\r", at + 6000, 1000);  // after the results screen, and the ready page
      at += 8000;
    }
    race_keys(*run, "S" + std::string(i, 'x') + std::string(1, kCtrlN), at, 1000);
    at += 1000 * (i + 1);
  }
  return run;
}

TEST(Results, TheHistoryListsTheTotalsOfTheLastFiveRaces) {
  LessonCourse course;
  auto run = races_with_errors(course, 1);
  ASSERT_FALSE(run->run());
  EXPECT_EQ(figure(*run, 20, 13, 5), "  -10");
  EXPECT_EQ(figure(*run, 10, 65, 5), "     ");
  EXPECT_EQ(run->p.race.score_history,
            (std::array<std::int16_t, 5>{-10, -9999, -9999, -9999, -9999}));

  run = races_with_errors(course, 2);
  ASSERT_FALSE(run->run());
  EXPECT_EQ(figure(*run, 20, 13, 5), "  -20");
  EXPECT_EQ(figure(*run, 10, 65, 5), "  -10");
  EXPECT_EQ(figure(*run, 12, 65, 5), "     ");

  run = races_with_errors(course, 6);
  ASSERT_FALSE(run->run());
  EXPECT_EQ(figure(*run, 20, 13, 5), "  -60");
  const char* shown[] = {"  -50", "  -40", "  -30", "  -20", "  -10"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(figure(*run, 10 + 2 * i, 65, 5), shown[i]) << i;
  EXPECT_EQ(run->p.race.score_history, (std::array<std::int16_t, 5>{-60, -50, -40, -30, -20}));
}

// The six lines of the race that waits for its first key.
std::array<std::string, 6> lines_on_screen(const LessonRig& run) {
  std::array<std::string, 6> lines;
  for (int i = 0; i < 6; ++i) {
    lines[i] = run.text_at(3 * (i + 1), 21, static_cast<int>(run.p.race.race_lines[i].size()));
  }
  return lines;
}

TEST(Results, RepeatKeepsTheLinesAndChangeChoosesAnew) {
  LessonCourse course;  // the race text files of the lesson course: 24 different lines each
  auto first = race_rig(course);
  ASSERT_FALSE(first->run());
  const std::array<std::string, 6> lines = first->p.race.race_lines;
  struct Case {
    std::string keys;  // after the results screen
    bool same_lines;
    int level, speed_index, line_end_key;
  };
  for (const Case& c : {Case{"r\r", true, 1, 1, 13}, Case{"R\r", true, 1, 1, 13},
                        Case{"c1b \r", false, 1, 2, 32}, Case{"C2b\r\r", false, 2, 2, 13}}) {
    auto run = race_rig(course);
    race_keys(*run, std::string(1, kCtrlN), 0);
    race_keys(*run, c.keys, 6000, 1000);
    ASSERT_FALSE(run->run()) << c.keys;
    EXPECT_EQ(run->p.lessons.page_number, 6) << c.keys;
    EXPECT_EQ(run->p.race.keep_text, c.same_lines ? 1 : 0) << c.keys;
    EXPECT_EQ(run->p.race.drill_level, c.level) << c.keys;
    EXPECT_EQ(run->p.race.speed_index, c.speed_index) << c.keys;
    EXPECT_EQ(run->p.race.line_end_key, c.line_end_key) << c.keys;
    EXPECT_EQ(run->p.race.race_lines == lines, c.same_lines) << c.keys;
    EXPECT_EQ(lines_on_screen(*run), run->p.race.race_lines) << c.keys;
    EXPECT_EQ(run->p.race.score_history[0], 0) << c.keys;
  }
}

TEST(Results, EEndsTheSequence) {
  for (const char* key : {"e", "E"}) {
    LessonCourse course;
    auto run = race_rig(course);
    race_keys(*run, std::string(1, kCtrlN), 0);
    race_keys(*run, key, 6000);
    EXPECT_TRUE(run->run()) << key;
    EXPECT_EQ(run->p.lessons.page_number, 7) << key;
    EXPECT_EQ(run->p.pending_result, 0) << key;
    EXPECT_EQ(run->p.race.keep_text, 0) << key;
    EXPECT_EQ(run->screen().text(), std::string(24, '\n')) << key;
  }
}

}  // namespace
}  // namespace kw::testkit
