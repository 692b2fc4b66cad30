// The journal of races: whole races run headless with a journal, and the line each one leaves.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "journal/class_copy.h"
#include "journal/journal_file.h"
#include "journal/key_record.h"
#include "tests/testkit/filled_fifo.h"
#include "tests/testkit/practice_run.h"
#include "tests/testkit/race_rig.h"
#include "tests/testkit/scratch.h"

namespace kw::testkit {
namespace {

constexpr char kCtrlE = 5;
constexpr char kCtrlN = 14;

// Level 2 at 40 words per minute: 9 points a letter, 45 for an error.
constexpr RaceChoices kLevel2At40 = {.level = '2', .speed = 'g'};

// The lines of the journal at `path` after its header; empty when there is no journal.
std::vector<std::string> journal_lines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (!lines.empty()) {
    EXPECT_EQ(lines.front(), journal::kHeader);
    lines.erase(lines.begin());
  }
  return lines;
}

class RaceJournal : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove_all(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // `practice` on `course` with its races recorded in `path`.
  std::unique_ptr<LessonRig> rig(const LessonCourse& course, RaceChoices choices,
                                 const std::filesystem::path& path) {
    auto run = race_rig(course, choices);
    run->p.journal = {path, "everyday"};
    run->rig.host.set_local_date("2026-12-25", "+01:00");
    return run;
  }

  std::filesystem::path dir_ = scratch_path("race_journal");
  std::filesystem::path path_ = dir_ / "keywise" / "journal.csv";
  std::filesystem::path keys_ = dir_ / "keywise" / "keys.csv";
};

// Six lines of "go now" at level 2 and 40 words a minute, keys 50 ms apart from the first at
// 10:00:06: an "x" where the "o" of "go" is due, and a blank where Enter ends line 1.
const std::string kSixLines = "gxgo now \rgo now\rgo now\rgo now\rgo now\rgo now\r";

TEST_F(RaceJournal, AFinishedRaceLeavesItsRecord) {
  LessonCourse course;
  put_race_line(course, 2, "go now");
  auto run = rig(course, kLevel2At40, path_);
  race_keys(*run, kSixLines, 0);
  ASSERT_FALSE(run->run());  // the results page waits for its key
  // 45 keys, 43 of them right, from 6 s to 8.2 s; the last one, Enter, completes line 6's last
  // word, whose 40 units are 40 ms of work: the race ends at 8.24 s. 41 characters: six lines
  // of 6 and 5 separators. 30 letters score 270, two errors cost 90: 180 points and a bonus of
  // 54.
  EXPECT_EQ(journal_lines(path_),
            std::vector<std::string>{"2026-12-25T10:00:08+01:00,everyday,2,40,finished,6,41,2,"
                                     "2.2,1098.2,183.0,95.6,180,234,o\u21b5"});
  EXPECT_TRUE(run->rt.exit_notices().empty());
}

// The same race in keys.csv, its characters in the order of their codes: Enter due at six line
// ends and where a blank was typed instead, "o" twelve times and once where "x" was typed; the
// first "g" has no interval. Keys come 50 ms apart, some a little later after the work of a
// finished line and the next sooner: the 2100 ms of the right keys' intervals and the two
// wrong keys' 100 ms make the 2.2 s from the first key to the last.
TEST_F(RaceJournal, TheRaceLeavesItsKeysBesideItsJournalLine) {
  LessonCourse course;
  put_race_line(course, 2, "go now");
  auto run = rig(course, kLevel2At40, path_);
  race_keys(*run, kSixLines, 0);
  ASSERT_FALSE(run->run());
  std::ifstream in(keys_, std::ios::binary);
  std::string header, line, more;
  ASSERT_TRUE(std::getline(in, header) && std::getline(in, line));
  EXPECT_FALSE(std::getline(in, more));
  EXPECT_EQ(header, journal::kKeysHeader);
  EXPECT_EQ(line,
            "2026-12-25T10:00:08+01:00,everyday,Enter,7,1,260,6,Space,6,0,300,6,g,7,0,350,6,n,6,0,"
            "360,6,o,13,1,490,12,w,6,0,340,6");
}

// A learner in a class: their race reaches the class folder with its keys; after they leave
// the class, their races stay their own.
TEST_F(RaceJournal, ALearnersRacesReachTheClassUntilTheyLeave) {
  LessonCourse course;
  put_race_line(course, 2, "go now");
  const journal::ClassMembership member{dir_ / "class", "anna", "2026-12-25T09:00:00+01:00"};
  const std::filesystem::path membership = dir_ / "config" / "class";
  std::filesystem::create_directories(membership.parent_path());
  std::filesystem::create_directories(journal::learner_folder(member));
  std::ofstream(membership) << journal::membership_text(member);
  const std::filesystem::path copy = journal::learner_folder(member) / "journal.csv";
  for (const bool in_class : {true, false}) {
    if (!in_class) std::filesystem::remove(membership);
    auto run = rig(course, kLevel2At40, path_);
    run->p.journal.membership = membership;
    race_keys(*run, kSixLines, 0);
    ASSERT_FALSE(run->run());
    EXPECT_TRUE(run->rt.exit_notices().empty());
  }
  ASSERT_EQ(journal_lines(path_).size(), 2u);
  EXPECT_EQ(journal_lines(copy), std::vector<std::string>{journal_lines(path_)[0]});
  std::ifstream keys(journal::learner_folder(member) / "keys.csv");
  std::string header, line, more;
  ASSERT_TRUE(std::getline(keys, header) && std::getline(keys, line));
  EXPECT_FALSE(std::getline(keys, more));
  EXPECT_EQ(line.substr(0, 35), "2026-12-25T10:00:08+01:00,everyday,");
}

TEST_F(RaceJournal, ACaughtRaceCountsTheWordsTypedBeforeTheCatch) {
  // 40 letters in completed words and 3 blanks missed on line 1, then caught on line 2.
  LessonCourse course;
  put_race_line(course, 2, "forty letters make this line just long enough ok");
  auto run = rig(course, kLevel2At40, path_);
  race_keys(*run, "fortyx lettersx makex this line just long enough ok\r", 0);
  ASSERT_FALSE(run->run());
  ASSERT_EQ(run->p.race.typing.race_outcome, practice::kCaught);
  const auto lines = journal_lines(path_);
  ASSERT_EQ(lines.size(), 1u);
  const auto record = journal::parse_record(lines[0]);
  ASSERT_TRUE(record) << lines[0];
  EXPECT_EQ(record->outcome, journal::Outcome::kCaught);
  EXPECT_EQ(record->lines, 1);
  EXPECT_EQ(record->chars, 48);
  EXPECT_EQ(record->errors, 3);
  EXPECT_EQ(record->points, 225);
  EXPECT_EQ(record->total, 225);
  EXPECT_EQ(record->missed, "   ");
  EXPECT_NE(lines[0].find(",\"   \""), std::string::npos) << "blanks are quoted";
}

// The "Well done!" or "Caught!" pause after a race may be cut short with a control key: the
// race has ended all the same and is recorded with the figures its results would have shown.
TEST_F(RaceJournal, ARaceLeftInThePauseAfterItsEndIsRecorded) {
  LessonCourse course;
  put_race_line(course, 2, "go now");
  put_race_line(course, 3, "forty letters make this line just long enough ok");
  struct Case {
    const char* what;
    RaceChoices choices;
    std::string keys;
    char control;
    std::string record_part;
  };
  const Case cases[] = {
      {"finished, then Ctrl-E", kLevel2At40, kSixLines, kCtrlE,
       "2,40,finished,6,41,2,2.2,1098.2,183.0,95.6,180,234,o\u21b5"},
      {"finished, then Ctrl-N", kLevel2At40, kSixLines, kCtrlN,
       "2,40,finished,6,41,2,2.2,1098.2,183.0,95.6,180,234,o\u21b5"},
      {"caught, then Ctrl-E",
       {.level = '3', .speed = 'g'},
       "fortyx lettersx makex this line just long enough ok\r",
       kCtrlE,
       ",caught,1,48,3,"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_);
    auto first = rig(course, c.choices, path_);
    race_keys(*first, c.keys, 0);
    ASSERT_FALSE(first->run()) << c.what;  // to the results page: the race's end
    const std::int64_t end_ms = first->p.race.typing.end_ms - kRaceStartMs;
    std::filesystem::remove_all(dir_);
    auto run = rig(course, c.choices, path_);
    race_keys(*run, c.keys, 0);
    race_keys(*run, std::string(1, c.control), end_ms + 300, 1000);
    run->run();
    const auto lines = journal_lines(path_);
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find(c.record_part), std::string::npos) << c.what << ": " << lines[0];
  }
}

TEST_F(RaceJournal, AStoppedRaceIsRecordedOnceAndOneWithoutAKeyNever) {
  struct Case {
    const char* what;
    std::string keys;
    std::size_t records;
    std::string record_start;  // from the outcome on
  };
  const std::string ctrl_e(1, kCtrlE);
  const std::string ctrl_n(1, kCtrlN);
  const Case cases[] = {
      {"Ctrl-E after a word", "Sam " + ctrl_e, 1, "stopped,0,3,0,"},
      {"Ctrl-N after a wrong key shows the results", "Sx" + ctrl_n, 1, "stopped,0,0,1,"},
      {"Ctrl-E at the first-key wait", ctrl_e, 0, ""},
      {"Ctrl-N at the first-key wait shows the results", ctrl_n, 0, ""},
      {"a wrong first key is not judged", "x" + ctrl_e, 0, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_);
    LessonCourse course;
    put_race_line(course, 1, "Sam has  a red cap");
    auto run = rig(course, {}, path_);
    race_keys(*run, c.keys, 0, 1000);
    run->run();
    const auto lines = journal_lines(path_);
    ASSERT_EQ(lines.size(), c.records) << c.what;
    if (c.records == 0) {
      EXPECT_FALSE(std::filesystem::exists(path_)) << c.what;
      continue;
    }
    EXPECT_EQ(lines[0].substr(lines[0].find(",stopped,") + 1, c.record_start.size()),
              c.record_start)
        << c.what;
  }
}

// Under the journal's name, a FIFO another process has filled would stop the program at the
// race's end, a FIFO or a device would swallow the race unsaid, a link would send it into
// another file: each is refused, and named in the line for the program's end.
TEST_F(RaceJournal, AJournalThatIsNoFileIsRefusedAndNamedAtTheEnd) {
  std::filesystem::create_directories(dir_);
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const testkit::FilledFifo full(dir_ / "full fifo");
  ASSERT_TRUE(full.ready());
  std::ofstream(dir_ / "other.csv") << "another file\n";
  std::filesystem::create_symlink(dir_ / "other.csv", dir_ / "link");
  std::filesystem::create_symlink("/dev/zero", dir_ / "zero");
  struct Case {
    std::filesystem::path path;
    std::string cause;
  };
  const Case cases[] = {
      {dir_ / "fifo", "is not a regular file"},
      {dir_ / "full fifo", "is not a regular file"},
      {"/dev/null", "is not a regular file"},
      {dir_ / "link", "is a symbolic link"},
      {dir_ / "zero", "is a symbolic link"},
      {"/dev/zero", "is not a regular file"},
      {dir_, "is a directory"},
  };
  LessonCourse course;
  put_race_line(course, 2, "go now");
  for (const Case& c : cases) {
    auto run = rig(course, kLevel2At40, c.path);
    race_keys(*run, kSixLines, 0);
    EXPECT_FALSE(run->run()) << c.path;  // the results page waits for its key
    // The journal's line comes first; keys.csv beside it may have a line of its own.
    ASSERT_FALSE(run->rt.exit_notices().empty()) << c.path;
    EXPECT_EQ(run->rt.exit_notices().front(), "cannot write " + c.path.string() + ": " + c.cause);
  }
  std::ifstream other(dir_ / "other.csv");
  std::string line;
  EXPECT_TRUE(std::getline(other, line) && line == "another file" && !std::getline(other, line));
}

// keys.csv that is a link, a FIFO or a directory is refused and named; the journal beside it
// has its line all the same.
TEST_F(RaceJournal, AKeysFileThatIsNoFileIsRefusedAndTheJournalKept) {
  LessonCourse course;
  put_race_line(course, 2, "go now");
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string cause;
  };
  const Case cases[] = {
      {"a link", [&] { std::filesystem::create_symlink("/dev/null", keys_); },
       "is a symbolic link"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(keys_.c_str(), 0600), 0); }, "is not a regular file"},
      {"a directory", [&] { std::filesystem::create_directory(keys_); }, "is a directory"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(keys_.parent_path());
    c.make();
    auto run = rig(course, kLevel2At40, path_);
    race_keys(*run, kSixLines, 0);
    EXPECT_FALSE(run->run()) << c.what;
    EXPECT_EQ(run->rt.exit_notices(),
              std::vector<std::string>{"cannot write " + keys_.string() + ": " + c.cause})
        << c.what;
    EXPECT_EQ(journal_lines(path_).size(), 1u) << c.what;
  }
}

TEST_F(RaceJournal, AnUnwritableJournalChangesNothingShownAndIsNamedAtTheEnd) {
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "keywise") << "a file where the journal's directory should be";
  LessonCourse course;
  put_race_line(course, 2, "go now");
  auto screens = [&](const std::filesystem::path& path) {
    auto run = rig(course, kLevel2At40, path);
    race_keys(*run, kSixLines, 0);
    std::vector<std::string> seen;
    run_until(*run, 2300);  // the race's end: "All six lines done!"
    seen.push_back(practice::screen_chars(run->screen()));
    run = rig(course, kLevel2At40, path);
    race_keys(*run, kSixLines, 0);
    race_keys(*run, "r\r", 8000, 1000);  // the same lines again, left with Ctrl-E
    race_keys(*run, "g" + std::string(1, kCtrlE), 11000, 1000);
    run->run();
    seen.push_back(practice::screen_chars(run->screen()));
    return std::make_pair(seen, run->rt.exit_notices());
  };
  const auto [kept, kept_notices] = screens(dir_ / "journal.csv");
  const auto [none, none_notices] = screens({});
  const auto [failed, notices] = screens(path_);
  EXPECT_EQ(kept, none);
  EXPECT_EQ(failed, none);
  EXPECT_TRUE(kept_notices.empty());
  EXPECT_TRUE(none_notices.empty());
  EXPECT_EQ(notices,
            (std::vector<std::string>{"cannot write " + path_.string() + ": Not a directory",
                                      "cannot write " + keys_.string() + ": Not a directory"}));
  // The first run's race, ended before its results, and the second run's two races.
  EXPECT_EQ(journal_lines(dir_ / "journal.csv").size(), 3u);
}

}  // namespace
}  // namespace kw::testkit
