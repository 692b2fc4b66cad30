// Whole races run headless, judged key by key: the lesson sequence walked to its race, a
// fixture race text on all six lines, and the typist's keys at machine times.

#include <gtest/gtest.h>

#include "practice/core/main_menu.h"
#include "runtime/errors.h"
#include "tests/testkit/race_rig.h"

namespace kw::testkit {
namespace {

// The fixture line of level 1: a capital, a double blank, words of one to three letters (13
// letters in all). Its characters stand at columns 21 to 38:
//   S21 a22 m23 _24 h25 a26 s27 _28 _29 a30 _31 r32 e33 d34 _35 c36 a37 p38
// At 10 words per minute and level 1 a letter earns 2 points and an error costs 10.
const std::string kLine = "Sam has  a red cap";

constexpr char kCtrlE = 5;
constexpr char kEsc = 27;

std::unique_ptr<LessonRig> fixture_race(LessonCourse& course, RaceChoices choices = {},
                                        const runtime::SharedBlock& block = quiet_block()) {
  put_race_line(course, 1, kLine);
  return race_rig(course, choices, block);
}

TEST(Race, KeysAreJudgedAgainstWhatIsDue) {
  struct Case {
    const char* what;
    char line_end;
    std::string keys;
    int errors;
    int type_line;
    int type_col;
    int score;
    int mark_col;      // column of the "^err" mark on row 4; 0: no mark
    std::string echo;  // row 23 from column 21, once a word is done
  };
  const Case cases[] = {
      {"a word and its blank", '\r', "Sam ", 0, 1, 25, 6, 0, "Sam"},
      {"a wrong key where a blank is due", '\r', "Samx", 1, 1, 24, -10, 0, ""},
      {"Enter where a blank is due", '\r', "Sam\r", 1, 1, 24, -10, 0, ""},
      {"a capital where a small letter is due", '\r', "SA", 1, 1, 21, -10, 22, ""},
      {"Esc inside a word", '\r', std::string("S") + kEsc, 1, 1, 21, -10, 22, ""},
      {"Enter inside a word", '\r', "S\r", 1, 1, 21, -10, 22, ""},
      {"a double blank needs two blanks", '\r', "Sam has  a ", 0, 1, 32, 14, 0, "Sam has  a"},
      {"a letter where the second blank is due", '\r', "Sam has a", 1, 1, 29, 2, 0, "Sam has"},
      {"Enter ends the line", '\r', kLine + "\r", 0, 2, 21, 26, 0, "Sam has  a red cap"},
      {"a blank where Enter ends the line", '\r', kLine + " ", 1, 1, 39, 10, 0, "Sam has  a red"},
      {"the blank ends the line", ' ', kLine + " ", 0, 2, 21, 26, 0, "Sam has  a red cap"},
      {"Enter where the blank ends the line", ' ', kLine + "\r", 1, 1, 39, 10, 0, "Sam has  a red"},
      {"the first word of a line clears the echo row", '\r', kLine + "\rSam ", 0, 2, 25, 32, 0,
       "Sam" + std::string(15, ' ')},
  };
  for (const Case& c : cases) {
    LessonCourse course;
    auto run = fixture_race(course, {.line_end = c.line_end});
    race_keys(*run, c.keys, 0);
    run_until(*run, 50 * static_cast<int>(c.keys.size()) + 20);
    const practice::TypingState& t = run->p.race.typing;
    EXPECT_EQ(t.race_outcome, practice::kRunning) << c.what;
    EXPECT_EQ(t.race_errors, c.errors) << c.what;
    EXPECT_EQ(t.type_line, c.type_line) << c.what;
    EXPECT_EQ(t.type_col, c.type_col) << c.what;
    EXPECT_EQ(t.score, c.score) << c.what;
    const platform::ScreenImage s = run->screen();
    EXPECT_EQ(s.cursor_row + 1, 3 * c.type_line) << c.what;
    EXPECT_EQ(s.cursor_col + 1, c.type_col) << c.what;
    EXPECT_TRUE(s.cursor_visible) << c.what;
    std::string row4(20, ' ');
    if (c.mark_col != 0) row4.replace(c.mark_col - 21, 4, "^err");
    EXPECT_EQ(run->text_at(4, 21, 20), row4) << c.what;
    if (c.mark_col != 0) {
      EXPECT_EQ(run->attr_at(4, c.mark_col), run->p.colours.highlight_attr) << c.what;
    }
    if (!c.echo.empty()) {
      EXPECT_EQ(run->text_at(23, 21, 18), c.echo + std::string(18 - c.echo.size(), ' ')) << c.what;
    }
    // The score without its sign, after its leading blank.
    const std::string score = " " + std::to_string(std::abs(c.score));
    EXPECT_EQ(run->text_at(23, 10, 6), score + std::string(6 - score.size(), ' ')) << c.what;
  }
}

TEST(Race, AnErrorAtTheThirdLetterSendsTheTypistBackToTheWord) {
  // "has" is due from column 25; "x" comes where its "s" is due (column 27).
  struct Case {
    const char* what;
    std::string after;  // keys after the error
    int errors;
    int score;
    int type_col;
    std::string row4;  // row 4 from column 25
    std::string row3;  // row 3 from column 21
  };
  const Case cases[] = {
      {"the error", "", 1, -4, 25, "  ^err", "    has  a red cap"},
      {"a right key erases the mark", "h", 1, -4, 26, "      ", "    has  a red cap"},
      {"a wrong key erases it and marks anew", "q", 2, -14, 25, "^err  ", "    has  a red cap"},
      {"the word is typed again from its start", "has ", 1, 2, 29, "      ", "         a red cap"},
  };
  for (const Case& c : cases) {
    LessonCourse course;
    auto run = fixture_race(course);
    race_keys(*run, "Sam hax" + c.after, 0);
    run_until(*run, 50 * (7 + static_cast<int>(c.after.size())) + 20);
    const practice::TypingState& t = run->p.race.typing;
    EXPECT_EQ(t.race_errors, c.errors) << c.what;
    EXPECT_EQ(t.score, c.score) << c.what;
    EXPECT_EQ(t.type_col, c.type_col) << c.what;
    EXPECT_EQ(run->screen().cursor_col + 1, c.type_col) << c.what;
    EXPECT_EQ(run->text_at(4, 25, 6), c.row4) << c.what;
    EXPECT_EQ(run->text_at(3, 21, 18), c.row3) << c.what;
    EXPECT_EQ(run->text_at(23, 10, 4), " " + std::to_string(std::abs(c.score)) +
                                           std::string(std::abs(c.score) < 10 ? 2 : 1, ' '))
        << c.what;
  }
}

TEST(Race, AnErrorFromColumn77OnIsMarkedWithTheCaretAlone) {
  // A line longer than any race text file holds: its 56th and 57th characters stand at
  // columns 76 and 77.
  const std::string words[] = {std::string(18, 'a'), std::string(18, 'b'), std::string(10, 'c'),
                               std::string(10, 'd')};
  const std::string line = words[0] + " " + words[1] + " " + words[2] + " " + words[3];
  for (int due_col : {76, 77}) {
    LessonCourse course;
    auto run = fixture_race(course);
    ASSERT_FALSE(run->run());  // the first race waits for its first key
    practice::Practice& p = run->p;
    p.race.race_lines.fill(line);
    p.race.keep_text = 1;
    const std::string keys = line.substr(0, due_col - 21) + "x";
    run->rig.host.type(keys, 20);
    run->rig.host.set_time_limit(run->rig.host.now_ms() + 20 * (keys.size() + 1));
    try {
      practice::race(p);
    } catch (const platform::ScriptEnded&) {
    }
    EXPECT_EQ(p.race.typing.race_errors, 1) << due_col;
    const std::string mark = due_col < 77 ? "^err" : "^   ";
    EXPECT_EQ(run->text_at(4, due_col, 4), mark) << due_col;
    EXPECT_EQ(run->text_at(4, 60, due_col - 60), std::string(due_col - 60, ' ')) << due_col;
  }
}

TEST(Race, ControlKeysEndTheRaceAndCtrlELeavesForTheMainMenu) {
  for (std::int64_t at : {0, 300}) {  // at the first-key wait, and after "Sam has "
    LessonCourse course;
    auto run = fixture_race(course);
    if (at > 0) race_keys(*run, "Sam has ", 0);
    race_keys(*run, std::string(1, kCtrlE), at + 100);
    EXPECT_TRUE(run->run()) << at;  // the sequence returned
    EXPECT_EQ(run->p.race.typing.race_outcome, practice::kControlKey) << at;
    EXPECT_EQ(run->p.lessons.page_number, 6) << at;
    EXPECT_EQ(run->p.pending_result, 0) << at;
    EXPECT_EQ(run->p.keys.activity_result, 0) << at;
    try {
      practice::run_main_menu(run->p);
    } catch (const platform::ScriptEnded&) {
    }
    EXPECT_EQ(run->text_at(3, 27, 16), "THE KEYWISE MENU") << at;
  }
}

TEST(Race, AWrongFirstKeyShowsTheLetterDueAndWaitsAgain) {
  struct Case {
    std::string key;
    std::string row5;  // from column 37
  };
  for (const Case& c : {Case{"x", "You typed x"}, Case{std::string(1, kEsc), "           "}}) {
    LessonCourse course;
    auto run = fixture_race(course, {}, lesson_block());  // sound on
    race_keys(*run, c.key, 0);
    run_until(*run, 1000);
    EXPECT_EQ(run->text_at(4, 21, 33), "The race begins with the letter S") << c.row5;
    EXPECT_EQ(run->attr_at(4, 21), run->p.colours.chaser_attr);
    EXPECT_EQ(run->attr_at(4, 53), run->p.colours.normal_attr);
    EXPECT_EQ(run->text_at(5, 37, 11), c.row5);
    ASSERT_FALSE(run->rig.host.tones().empty());
    EXPECT_NEAR(run->rig.host.tones()[0].freq_hz, 349, 2);  // the first-key tune
    EXPECT_EQ(run->p.race.chaser.pos, 0);                   // the race has not begun
    EXPECT_EQ(run->text_at(23, 31, 30), "Type the first letter to start");
    // The right letter two seconds later starts the race, timed from that key.
    run = fixture_race(course, {}, lesson_block());
    race_keys(*run, c.key, 0);
    race_keys(*run, "S", 2000);
    run_until(*run, 2100);
    EXPECT_EQ(run->p.race.chaser.pos, 1);
    EXPECT_EQ(run->p.race.start_second, 8);  // 10:00:08
    EXPECT_EQ(run->text_at(4, 17, 60), std::string(60, ' '));
    EXPECT_EQ(run->text_at(5, 17, 60), std::string(60, ' '));
  }
}

TEST(Race, ALineThatDoesNotFitTheTextModelStopsWithItsFileAndRecord) {
  LessonCourse course;
  put_race_line(course, 1, "a b c d e f g h i j k l m n o");
  auto run = race_rig(course);
  try {
    run->run();
    ADD_FAILURE() << "no error";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.number, runtime::kBadData);
    EXPECT_EQ(e.file, "RAND1");
    const std::string record = std::to_string(run->p.race.chosen_records[0]);
    EXPECT_EQ(e.message, "record " + record + " has more than 14 words");
  }
}

}  // namespace
}  // namespace kw::testkit
