#include "hub/progress_pages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hub/weak_keys.h"
#include "keyboard/layout_files.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A page drawn headless on an ANSI machine in the colours of the lesson fixture's scheme.
struct PageRun {
  testkit::Rig rig{testkit::source_dir() / "tests/fixtures/lessons/course"};
  HubScreen screen{rig.rt, block()};

  static runtime::SharedBlock block() {
    runtime::SharedBlock b;
    b.machine_type = 2;
    b.colour_file_name = "CTABLE1.DAT";
    return b;
  }
  std::string text() const { return rig.pc.screen().text(); }
};

const keyboard::Layout& layout(const std::string& name) {
  static const keyboard::LayoutList shipped = keyboard::shipped_layouts();
  return *keyboard::layout_named(shipped, name);
}

// The views of the fixture journal in the hub of `course`.
ProgressViews fixture_journal(const std::string& course = {}) {
  const ProgressViews views =
      read_progress(testkit::source_dir() / "tests/fixtures/journal/journal.csv", {}, course,
                    kChartRaces, layout("us"), 0);
  EXPECT_EQ(views.every_course.races, 14);
  EXPECT_EQ(views.every_course.damaged, 2);
  EXPECT_EQ(views.error, "");
  return views;
}

// The record of keys of tests/fixtures/keys, beside a journal whose last race was at 30 words
// a minute: f, j and ; slow, f missed one time in five (its second race a damaged line, and a
// line that is no race), q on the edge of the target.
WeakKeys fixture_keys() {
  const std::filesystem::path journal = testkit::source_dir() / "tests/fixtures/keys/journal.csv";
  return weak_keys_of(journal, *journal::seconds_of("2026-12-25T12:00:00+00:00"));
}

TEST(ProgressPages, EachPageOfTheFixtureJournal) {
  const ProgressFigures figures = fixture_journal().every_course;
  for (int page = 0; page <= kKeysPage; ++page) {
    PageRun run;
    if (page == kKeysPage) {
      draw_keys_page(run.screen, fixture_keys(), layout("us"));
    } else {
      draw_progress_page(run.screen, figures, page, layout("us"));
    }
    const std::string name = "page" + std::to_string(page + 1) + ".txt";
    EXPECT_EQ(run.text() + "\n", read_file(testkit::source_dir() / "tests/fixtures/journal" / name))
        << name << ":\n"
        << run.text();
  }
}

// The views read the journal and keys.csv once, the model of each key with the rest: its page
// is the one of the record read on its own, of every race whatever day the pages count from.
TEST(ProgressPages, TheViewsHoldTheModelOfEveryRaceOfTheRecord) {
  const std::int64_t now = *journal::seconds_of("2026-12-25T12:00:00+00:00");
  PageRun own;
  draw_keys_page(own.screen, fixture_keys(), layout("us"));
  for (const char* since : {"", "2026-12-25", "2027-01-01"}) {
    const ProgressViews views =
        read_progress(testkit::source_dir() / "tests/fixtures/keys/journal.csv", since, {},
                      kChartRaces, layout("us"), now);
    PageRun run;
    draw_keys_page(run.screen, views.keys, layout("us"));
    EXPECT_EQ(run.text(), own.text()) << since;
  }
}

// The screen `show_progress` shows after `keys`, in the hub of `course`, and whether the
// pages ended on one of the keys.
std::pair<std::string, bool> pages_after(const std::string& course, const std::string& keys) {
  PageRun run;
  run.rig.host.type(keys);
  try {
    show_progress(run.screen, fixture_journal(course));
    return {run.text(), true};
  } catch (const platform::ScriptEnded&) {
    return {run.text(), false};
  }
}

TEST(ProgressPages, CSwitchesBetweenEveryCourseAndTheCourseOfTheHub) {
  struct Case {
    std::string course;  // the course the hub is in
    std::string keys;
    std::string scope;  // shown at the foot of the pages
    std::string races;  // the races counted on the first page
  };
  for (const Case& c : {Case{"home row", "c", "Course: home row", " 4 races"},
                        Case{"home row", "cc", "All courses", "14 races"},
                        Case{"", "c", "All courses", "14 races"}}) {
    const auto [first, ended] = pages_after(c.course, c.keys);
    EXPECT_EQ(ended, c.course.empty()) << c.keys;  // without a course, C is any other key
    EXPECT_NE(first.find(c.scope), std::string::npos) << c.keys << ":\n" << first;
    EXPECT_NE(first.find(c.races), std::string::npos) << c.keys << ":\n" << first;
    EXPECT_EQ(first.find("C this course or all") != std::string::npos, !c.course.empty());
    const std::string levels = pages_after(c.course, "+" + c.keys).first;
    EXPECT_NE(levels.find("home row                        4"), std::string::npos) << levels;
    EXPECT_EQ(levels.find("everyday") == std::string::npos, c.races == " 4 races")
        << c.keys << ":\n"
        << levels;
  }
}

// The figures of `count` races, each at 30 words a minute but every fifth at 60 (the newest is
// race `count` - 1), all at 95 % accuracy.
ProgressFigures races(int count) {
  ProgressTally tally({}, kChartRaces, layout("us"));
  for (int i = 0; i < count; ++i) {
    journal::Record r;
    r.time = "2026-12-25T10:00:00+00:00";
    r.course = "everyday";
    r.speed = 30;
    r.wpm_10 = i % 5 == 0 ? 600 : 300;
    r.cpm_10 = r.wpm_10 * 6;
    r.accuracy_10 = 950;
    tally.add(r);
  }
  return tally.figures(0);
}

TEST(ProgressPages, TheChartShowsTheLastRacesOneColumnEach) {
  struct Case {
    int races;
    int columns;     // columns of bars
    int first_tall;  // the race of the first tall column (60 wpm): every fifth from it
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{60, 60, 0}, Case{500, 64, 440}}) {
    PageRun run;
    draw_progress_page(run.screen, races(c.races), 0, layout("us"));
    const platform::ScreenImage s = run.rig.pc.screen();
    int columns = 0;
    for (int col = 8; col < 8 + kChartRaces; ++col) {
      const std::uint8_t base = s.at(platform::Place1{11, col}).ch;  // the chart's bottom row
      const std::uint8_t peak = s.at(platform::Place1{5, col}).ch;   // its top row: 60 wpm
      if (base == 0xDB) ++columns;
      const int race = c.races - std::min(c.races, kChartRaces) + (col - 8);
      const bool tall = col - 8 < columns && (race - c.first_tall) % 5 == 0;
      EXPECT_EQ(peak, tall ? 0xDB : ' ') << c.races << " races, column " << col;
    }
    EXPECT_EQ(columns, c.columns) << c.races;
    const bool empty = c.races == 0;
    EXPECT_EQ(run.text().find("No races yet") != std::string::npos, empty) << c.races;
    if (!empty) {  // the average of the last ten: 30 wpm and two of 60, or the one race of 60
      EXPECT_NE(run.text().find(c.races == 1 ? "\u25c460.0" : "\u25c436.0"), std::string::npos)
          << run.text();
    }
  }
}

TEST(ProgressPages, AMissCountsForTheKeysOfTheLayoutChosen) {
  using enum keyboard::Finger;
  struct Case {
    const char* layout;
    const char* due;
    std::vector<KeyOf> keys;
  };
  const Case cases[] = {
      {"us", "A", {{"a", left_little}}},
      {"us", "@", {{"2", left_ring}}},
      {"fr", "ê", {{"^", right_little}, {"e", left_middle}}},
      {"de", "?", {{"ß", right_little}}},
      {"dvorak", " ", {{" ", thumb}}},
      {"us", "ê", {{"ê", std::nullopt}}},
      {"fr", "\u21b5", {{"\u21b5", std::nullopt}}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.due, layout(c.layout)), c.keys) << c.due;
}

TEST(ProgressPages, TheKeyboardMapLiesAsTheLayoutDoes) {
  // On AZERTY "a" stands where US has "q", and "q" where US has "a".
  ProgressTally tally({}, kChartRaces, layout("fr"));
  journal::Record r;
  r.time = "2026-12-25T10:00:00+00:00";
  r.chars = 100;
  r.missed = "aAq";
  tally.add(r);
  // The times of right keys from keys.csv: "a" and "q" are the left little finger's, "ê" the
  // left middle one's (its second key, E); the space bar the thumbs'.
  tally.add_keys(
      {r.time,
       r.course,
       {{"a", 5, 2, 900, 3}, {"q", 2, 1, 300, 1}, {"ê", 1, 0, 420, 1}, {" ", 4, 0, 600, 4}}});
  PageRun run;
  draw_progress_page(run.screen, tally.figures(0), 2, layout("fr"));
  const platform::ScreenImage s = run.rig.pc.screen();
  EXPECT_EQ(s.at(platform::Place1{8, 10}).ch, 0xB1) << run.text();  // the darker shade
  EXPECT_EQ(s.at(platform::Place1{8, 11}).ch, 'a');
  EXPECT_EQ(s.at(platform::Place1{10, 11}).ch, 0xB0);  // the lighter
  EXPECT_EQ(s.at(platform::Place1{10, 12}).ch, 'q');
  EXPECT_NE(run.text().find("French (AZERTY)"), std::string::npos);
  // Misses left and right, then ms a key left and right.
  EXPECT_NE(run.text().find("little    3    0  300    -"), std::string::npos) << run.text();
  EXPECT_NE(run.text().find("middle    0    0  420    -"), std::string::npos) << run.text();
  EXPECT_NE(run.text().find("thumbs    0       150"), std::string::npos) << run.text();
}

// A race stopped with one key says nothing of a speed: not in the charts, the averages or the
// levels' figures, yet in the journal, the time of its course and its missed keys; the pages
// say how many there are.
TEST(ProgressPages, RacesStoppedBeforeTheirFirstLineAreNotInTheSpeeds) {
  journal::Record finished;
  finished.time = "2026-12-25T10:00:00+00:00";
  finished.course = "everyday";
  finished.speed = 30;
  finished.lines = 6;
  finished.wpm_10 = 400;
  finished.accuracy_10 = 1000;
  finished.seconds_10 = 600;
  journal::Record one_key = finished;
  one_key.outcome = journal::Outcome::kStopped;
  one_key.lines = 0;
  one_key.wpm_10 = 0;
  one_key.seconds_10 = 10;
  one_key.missed = "q";
  journal::Record stopped_later = one_key;  // a line typed: it counts
  stopped_later.lines = 1;
  stopped_later.wpm_10 = 200;
  ProgressTally tally({}, kChartRaces, layout("us"));
  for (const journal::Record& r : {finished, one_key, one_key, stopped_later, one_key}) {
    tally.add(r);
  }
  const ProgressFigures f = tally.figures(0);
  EXPECT_EQ(f.races, 2);
  EXPECT_EQ(f.early_stops, 3);
  EXPECT_EQ(f.last.size(), 2u);
  EXPECT_EQ(f.recent_wpm_10, 300);
  ASSERT_EQ(f.by_level.size(), 1u);
  EXPECT_EQ(f.by_level[0].races, 2);
  EXPECT_EQ(f.by_level[0].mean_wpm_10, 300);
  ASSERT_EQ(f.by_course.size(), 1u);
  EXPECT_EQ(f.by_course[0].races, 5);
  EXPECT_EQ(f.by_course[0].seconds_10, 640);
  EXPECT_EQ(f.missed, (std::vector<MissedKey>{{"q", 4}}));
  for (int page : {0, 1}) {
    PageRun run;
    draw_progress_page(run.screen, f, page, layout("us"));
    EXPECT_NE(
        run.text().find("Not in the speeds: 3 races stopped before the end of the first line"),
        std::string::npos)
        << run.text();
  }
  PageRun run;
  draw_progress_page(run.screen, races(3), 0, layout("us"));
  EXPECT_EQ(run.text().find("Not in the speeds"), std::string::npos);
}

// A journal that cannot be read is a page that says why, from which any key goes back.
TEST(ProgressPages, AJournalThatIsNoFileIsAPageSayingSo) {
  const std::filesystem::path dir = testkit::scratch_path("progress_fifo");
  std::filesystem::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "journal.csv").c_str(), 0600), 0);
  PageRun run;
  run.rig.host.type("x");
  show_journal_progress(run.rig.rt, PageRun::block(), dir / "journal.csv");
  // The line as it stands on the page, its rows joined.
  std::istringstream rows(run.text());
  std::string row;
  std::string shown;
  for (int number = 1; std::getline(rows, row) && number < 8; ++number) {
    if (number < 4) continue;
    row.erase(row.find_last_not_of(' ') + 1);
    shown += row.substr(std::min<std::size_t>(3, row.size()));
  }
  EXPECT_EQ(shown, "cannot read " + (dir / "journal.csv").string() + ": is not a regular file")
      << run.text();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kw::hub
