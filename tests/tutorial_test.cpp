// The word-processing tutorial, run headless as a whole program against the fixture course in
// tests/fixtures/tutorial/. Its random-access files are built from readable sources there:
// ttext.txt holds the explanation lines, five to a record; line n of lttext.txt is item
// record n.

#include "practice/tutorial/tutorial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "practice/core/leaving.h"
#include "practice/program/practice.h"
#include "practice/tutorial/tutorial_pages.h"
#include "runtime/program.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/hub_block.h"
#include "tests/testkit/rig.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Attributes of the fixture's colour file, on the tutorial's background 0.
constexpr int kNormal = 7, kHeading = 26, kHighlight = 11, kBright = 15, kEquals = 13;
constexpr int kPageNormal = 2, kLesson = 30, kRightErase = 31, kPageHighlight = 78,
              kLeftErase = 112;

std::vector<std::string> lines_of(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string padded(const std::string& text, std::size_t width) {
  EXPECT_LE(text.size(), width) << text;
  return text + std::string(width - std::min(width, text.size()), ' ');
}

// Builds "TTEXT.DAT" and "LTTEXT.DAT" in `dir` from the readable sources.
void build_random_files(const fs::path& sources, const fs::path& dir) {
  std::string text;
  const auto text_lines = lines_of(sources / "ttext.txt");
  for (std::size_t i = 0; i < text_lines.size(); ++i) {
    text += padded(text_lines[i], 48);
    if (i % 5 == 4) text += std::string(256 - 240, ' ');
  }
  std::ofstream(dir / "TTEXT.DAT", std::ios::binary) << text;
  std::string items;
  for (const std::string& record : lines_of(sources / "lttext.txt")) items += padded(record, 30);
  std::ofstream(dir / "LTTEXT.DAT", std::ios::binary) << items;
}

struct TutorialRun {
  platform::ScreenImage screen;  ///< the screen when the program waited for a key no script had
  runtime::RunOutcome outcome;   ///< how the program ended, when it did
  bool ended = false;            ///< the program ended (hand-back, goodbye or error report)
};

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override { make_course(); }

  // The course's files as the fixture has them, in the test's own directory.
  void make_course() {
    const fs::path fixture = testkit::fixture_course("tutorial");
    for (const char* name : {"SRTKW.DAT", "ENDKW.DAT", "CTABLE1.DAT", "PWORDSTJ.DAT"}) {
      fs::copy_file(fixture / name, dir_ / name, fs::copy_options::overwrite_existing);
    }
    build_random_files(fixture, dir_);
  }

  // Runs `practice` from the start with `keys` typed 100 ms apart.
  TutorialRun run(const std::string& keys) {
    testkit::Rig rig(dir_);
    if (!keys.empty()) rig.host.type(keys, 100);
    runtime::Runtime& rt = rig.rt;
    TutorialRun result;
    try {
      result.outcome =
          runtime::run_program("practice", [&] { practice::run_practice(rt, block_); });
      result.ended = true;
    } catch (const platform::ScriptEnded&) {
    }
    result.screen = rig.pc.screen();
    return result;
  }

  void write(const std::string& name, const std::string& text) { course_.write(name, text); }

  testkit::CourseDir course_{"tutorial"};
  const fs::path& dir_ = course_.path();
  runtime::SharedBlock block_ = testkit::hub_block({.menu_choice = runtime::kTutorial,
                                                    .background_colour = 0,
                                                    .sound_flag = 1,
                                                    .report_flag = 0,
                                                    .tone_length_factor = 0,
                                                    .test_table_name = "TIME1.DAT"});
};

// `length` characters from row `row`, column `col` (both from 1), as code page 437 bytes.
std::string text_at(const platform::ScreenImage& s, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c)
    text += static_cast<char>(s.at(platform::Place1{row, c}).ch);
  return text;
}

int attr_at(const platform::ScreenImage& s, int row, int col) {
  return s.at(platform::Place1{row, col}).attr;
}

// The page number (its digits from column 66) and topic of the header.
std::string page_shown(const platform::ScreenImage& s) {
  std::string page = text_at(s, 2, 66, 4);
  return page.erase(page.find_last_not_of(' ') + 1);
}

std::string header(const platform::ScreenImage& s) {
  std::string topic = text_at(s, 2, 14, 46);
  return page_shown(s) + " " + topic.erase(topic.find_last_not_of(' ') + 1);
}

// The explanation lines from row 6 on, trailing blanks dropped, up to the first blank row.
std::vector<std::string> explanation(const platform::ScreenImage& s) {
  std::vector<std::string> lines;
  for (int row = 6; row <= 20; ++row) {
    std::string line = text_at(s, row, 31, 48);
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) break;
    lines.push_back(line);
  }
  return lines;
}

TEST_F(TutorialTest, FirstPageShowsFrameHeaderAndLegend) {
  const TutorialRun r = run("");
  ASSERT_FALSE(r.ended) << r.outcome.error_report;
  const std::string expected =
      "\n"
      "    TOPIC :  WORD PROCESSING CONCEPTS                      page  1\n"
      "\n"
      " ╔═══════════════════════╗  ╔═════════════════════════════════════════════════╗\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║ Contents: the first page                        ║\n"
      " ║                       ║  ║ explains the tutorial's keys.                   ║\n"
      " ║                       ║  ║ Page 1 ends here.                               ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ║                       ║  ║                                                 ║\n"
      " ╚═══════════════════════╝  ╚═════════════════════════════════════════════════╝\n"
      "\n"
      "  +  =  turn page        c  =  table of contents       Ctrl + E  =  Main Menu\n"
      "  -  =  turn back        #  =  select page\n";
  EXPECT_EQ(r.screen.text(), expected);

  struct Cell {
    int row, col, attr;
  };
  const Cell cells[] = {
      {2, 5, kHeading},   {2, 60, kHeading},    {2, 14, kNormal},      {2, 66, kNormal},
      {4, 2, kLeftErase}, {12, 26, kLeftErase}, {12, 3, kLeftErase},   {4, 29, kLesson},
      {21, 79, kLesson},  {6, 31, kRightErase}, {15, 78, kRightErase}, {23, 3, kHighlight},
      {23, 6, kEquals},   {23, 9, kBright},     {23, 56, kHighlight},  {23, 66, kEquals},
      {23, 69, kBright},  {24, 26, kHighlight}, {24, 32, kBright},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(attr_at(r.screen, c.row, c.col), c.attr) << "row " << c.row << " col " << c.col;
  }
}

TEST_F(TutorialTest, PageThreeShowsSevenLinesAndItsItemsUpToTheEndRecord) {
  const TutorialRun r = run("++");
  ASSERT_FALSE(r.ended) << r.outcome.error_report;
  EXPECT_EQ(header(r.screen), "3 Overview of Word Processing");
  // Line count 7: the five lines of the first record and two of the second, rows 6 to 12.
  EXPECT_EQ(
      explanation(r.screen),
      (std::vector<std::string>{"Page 3, line 1 of 7", "Page 3, line 2 of 7", "Page 3, line 3 of 7",
                                "Page 3, line 4 of 7", "Page 3, line 5 of 7", "Page 3, line 6 of 7",
                                "Page 3, line 7 of 7"}));
  EXPECT_EQ(text_at(r.screen, 13, 31, 48), std::string(48, ' '));

  // The inner area of the left box, rows 5 to 12: the item of length 0 draws nothing, a
  // length over 23 shows the whole text, and the "88" record keeps the next one off the page.
  const std::vector<std::string> left = {"                       ", "Normal i               ",
                                         "                       ", "  Brigh                ",
                                         "                       ", "ABCDEFGHIJKLMNOPQRSTUVW",
                                         "                       ", "                       "};
  for (int i = 0; i < static_cast<int>(left.size()); ++i) {
    EXPECT_EQ(text_at(r.screen, 5 + i, 3, 23), left[i]) << "row " << 5 + i;
  }
  EXPECT_EQ(attr_at(r.screen, 6, 3), kPageNormal);
  EXPECT_EQ(attr_at(r.screen, 6, 11), kLeftErase);
  EXPECT_EQ(attr_at(r.screen, 8, 5), kPageHighlight);
  EXPECT_EQ(attr_at(r.screen, 10, 25), kPageNormal);
}

TEST_F(TutorialTest, PagesShowTheirTopicExplanationAndItems) {
  struct Case {
    const char* keys;
    const char* header;
    std::vector<std::string> lines;
    std::string first_item_row;  ///< row 5 of the left box
  };
  const std::string none(23, ' ');
  const Case cases[] = {
      // A second record number 0 ends the list: five lines, whatever the line count.
      {"#4\r",
       "4 Overview of Word Processing",
       {"Page 4, line 1 of 5", "Page 4, line 2 of 5", "Page 4, line 3 of 5", "Page 4, line 4 of 5",
        "Page 4, line 5 of 5"},
       "Page four              "},
      // Line count 0: every line of every listed record.
      {"#5\r",
       "5 Document Formatting",
       {"Page 5, line 1 of 10", "Page 5, line 2 of 10", "Page 5, line 3 of 10",
        "Page 5, line 4 of 10", "Page 5, line 5 of 10", "Page 5, line 6 of 10",
        "Page 5, line 7 of 10", "Page 5, line 8 of 10", "Page 5, line 9 of 10",
        "Page 5, line 10 of 10"},
       none},
      // A key missing from the index shows entry 1.
      {"#6\r",
       "6 Document Formatting",
       {"Contents: the first page", "explains the tutorial's keys.", "Page 1 ends here."},
       none},
      // Of two entries with the same key the first is used.
      {"#7\r", "7 Text Entry", {"Page 7, line 1 of 2", "Page 7, line 2 of 2"}, none},
      {"#15\r", "15 Editing", {"Page 15 explains editing"}, none},
      {"#16\r", "16 Document Manipulation", {"Page 16 explains documents"}, none},
      {"#21\r", "21 Special Functions", {"Page 21, line 1 of 2", "Page 21, line 2 of 2"}, none},
      {"#24\r", "24 Summary", {"Page 24 sums it all up"}, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const TutorialRun r = run(c.keys);
    ASSERT_FALSE(r.ended) << r.outcome.error_report;
    EXPECT_EQ(header(r.screen), c.header);
    EXPECT_EQ(explanation(r.screen), c.lines);
    EXPECT_EQ(text_at(r.screen, 5, 3, 23), c.first_item_row);
    EXPECT_EQ(text_at(r.screen, 24, 44, 6), std::string(6, ' '));  // the page entry is erased
  }
}

TEST_F(TutorialTest, PageTurning) {
  const std::pair<const char*, const char*> cases[] = {
      {"+", "2"},         {"-", "1"},        {"-+", "2"},           {"+++-", "3"},
      {"#24\r+", "1"},    {"#5\rc", "1"},    {"#5\rC", "1"},        {"\x0e", "2"},
      {"#24\r\x0e", "1"}, {"#\x0e", "2"},    {"#25\r\x0e", "1"},    {"#9\r", "9"},
      {"#25\r3\r", "3"},  {"#\r12\r", "12"}, {"#0\r17\b5\r", "15"},
  };
  for (const auto& [keys, page] : cases) {
    const TutorialRun r = run(keys);
    ASSERT_FALSE(r.ended) << r.outcome.error_report;
    EXPECT_EQ(page_shown(r.screen), page) << keys;
  }
}

TEST_F(TutorialTest, KeyThatIsNoCommandShowsTheTutorialMessage) {
  TutorialRun r = run("+x");
  EXPECT_EQ(text_at(r.screen, 25, 1, 50), "  Note: Select +, -, #, c or EXIT to the Main Main");
  EXPECT_EQ(attr_at(r.screen, 25, 3), 14);  // the fixture's selection colour
  EXPECT_EQ(page_shown(r.screen), "2");
  // The next key erases the message and acts.
  r = run("+x+");
  EXPECT_EQ(text_at(r.screen, 25, 1, 79), std::string(79, ' '));
  EXPECT_EQ(page_shown(r.screen), "3");
}

TEST_F(TutorialTest, InvalidPageNumberAsksAgain) {
  for (const char* keys : {"#25\r", "#\r", "#0\r", "#ab\r"}) {
    SCOPED_TRACE(keys);
    const TutorialRun r = run(keys);
    ASSERT_FALSE(r.ended) << r.outcome.error_report;
    EXPECT_EQ(text_at(r.screen, 25, 3, 28), "Note: PAGE NUMBER NOT FOUND ");
    EXPECT_EQ(text_at(r.screen, 24, 44, 6), ">     ");  // an empty entry field of 3 + 2
    EXPECT_TRUE(r.screen.cursor_visible);
    EXPECT_EQ(r.screen.cursor(), (platform::Place1{24, 45}));
    EXPECT_EQ(page_shown(r.screen), "1");
  }
  // The field takes at most three characters.
  const TutorialRun r = run("#1234");
  EXPECT_EQ(text_at(r.screen, 24, 44, 6), ">123  ");
}

TEST_F(TutorialTest, ControlKeysLeaveOrStartAgain) {
  // Ctrl-E: the main menu.
  TutorialRun r = run("+\x05");
  ASSERT_FALSE(r.ended) << r.outcome.error_report;
  EXPECT_EQ(text_at(r.screen, 3, 27, 12), "Fixture Menu");
  // Ctrl-A and Ctrl-R, also from the page entry: the main menu with the keys or options panel.
  r = run("+\x01");
  EXPECT_EQ(text_at(r.screen, 20, 3, 10), "Keys panel");
  EXPECT_EQ(text_at(r.screen, 3, 27, 12), "Fixture Menu");
  r = run("#\x12");
  EXPECT_EQ(text_at(r.screen, 20, 3, 13), "Options panel");
  // Ctrl-D: back to the hub with menu choice 99.
  r = run("+\x04");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.outcome.next_program, "KWHUB");
  EXPECT_EQ(r.outcome.block.menu_choice, runtime::kLeftActivity);
  // Ctrl-B: the title screen (a key ends it), then page 1 again.
  r = run("#5\r\x02 ");
  ASSERT_FALSE(r.ended) << r.outcome.error_report;
  EXPECT_EQ(header(r.screen), "1 WORD PROCESSING CONCEPTS");
  EXPECT_EQ(explanation(r.screen).size(), 3u);
}

TEST_F(TutorialTest, MenuChoiceEightRunsTheTutorial) {
  // From the main menu, item 7 is choice 8; its title screen ends at a key.
  const TutorialRun r =
      run("+\x05"
          "7 ");
  ASSERT_FALSE(r.ended) << r.outcome.error_report;
  EXPECT_EQ(header(r.screen), "1 WORD PROCESSING CONCEPTS");
}

TEST_F(TutorialTest, EachStartReadsTheFilesAgain) {
  testkit::Rig rig(dir_);
  runtime::Runtime& rt = rig.rt;
  practice::Practice p(rt, block_);
  practice::open_tutorial_files(p, p.tutorial);
  EXPECT_EQ(p.index_file_name, "PWORDSTJ.DAT");
  ASSERT_EQ(p.tutorial.index.size(), 10u);
  write("PWORDSTJ.DAT", "\" 1\",1,1,0,0,0,0,0,0,0\r\n");
  practice::open_tutorial_files(p, p.tutorial);  // still open: nothing is read
  EXPECT_EQ(p.tutorial.index.size(), 10u);
  p.first_activity = 0;  // no title screen
  practice::activity_start(p);
  practice::open_tutorial_files(p, p.tutorial);
  EXPECT_EQ(p.tutorial.index.size(), 1u);
}

TEST_F(TutorialTest, BadTutorialFilesEndWithAnErrorReport) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string report;
  };
  std::string many;
  for (int i = 0; i < 501; ++i) many += "\" 1\",3,1,0,0,0,0,0,0,0\r\n";
  const Case cases[] = {
      {"missing text file", [&] { fs::remove(dir_ / "TTEXT.DAT"); },
       "practice: error 53 (file not found): TTEXT.DAT"},
      {"missing index", [&] { fs::remove(dir_ / "PWORDSTJ.DAT"); },
       "practice: error 53 (file not found): PWORDSTJ.DAT"},
      {"missing item file", [&] { fs::remove(dir_ / "LTTEXT.DAT"); },
       "practice: error 53 (file not found): LTTEXT.DAT"},
      {"index ends inside an entry",
       [&] { write("PWORDSTJ.DAT", "\" 1\",3,1,0,0,0,0,0,0,0\r\n\" 3\",7,2,3\r\n"); },
       "practice: error 62 (input past end): PWORDSTJ.DAT:2: the index ends inside entry 2 "
       "(field 5 of 10 missing)"},
      {"more than 500 entries", [&] { write("PWORDSTJ.DAT", many); },
       "practice: error 80 (bad data): PWORDSTJ.DAT:501: more than 500 index entries"},
      {"record past the end of the text file",
       [&] { write("PWORDSTJ.DAT", "\" 1\",0,1,14,0,0,0,0,0,0\r\n"); },
       "practice: error 63 (bad record number): TTEXT.DAT: record 14 of page key \" 1\" lies "
       "outside the file (13 records)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_course();
    c.spoil();
    const TutorialRun r = run("");
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.outcome.status, 1);
    EXPECT_EQ(r.outcome.error_report, c.report);
  }
}

}  // namespace
}  // namespace kw
