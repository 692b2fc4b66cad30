/*
 * Checks the journal from one line up to the whole file: records are written and read back,
 * damaged lines refused, paths chosen from a state and a home directory, and appends tried after a
 * cut line, under a size limit, in a denied directory and from eight processes at once. Many cases
 * start from sample() and compare with what format_record or read_all gives. The JournalFile cases
 * work in a scratch directory that is cleared before and after each, so none relies on a journal
 * left by another.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "journal/journal_file.h"
#include "journal/journal_record.h"
#include "tests/testkit/scratch.h"
#include "tests/testkit/unprivileged.h"

namespace kw::journal {
namespace {

// The base record of the cases. set_measures comes last and fills chars, errors and the figures,
// so only the other fields are set by hand; missed holds a comma, a blank and a quote so that the
// quoting is exercised.
Record sample() {
  Record r;
  r.time = "2026-12-25T14:03:07+01:00";
  r.course = "everyday";
  r.level = 2;
  r.speed = 40;
  r.outcome = Outcome::kCaught;
  r.lines = 3;
  r.points = 225;
  r.total = 225;
  r.missed = "e, \"";
  set_measures(r, {.chars = 151, .elapsed_ms = 47'350, .judged_keys = 160, .errors = 3});
  return r;
}

// The races of the journal at `path` from `since` on, and what reading it met.
std::pair<std::vector<Record>, ReadResult> read_all(const std::filesystem::path& path,
                                                    std::string_view since = {}) {
  std::vector<Record> races;
  const ReadResult read = read_journal(path, since, [&](const Record& r) { races.push_back(r); });
  return {races, read};
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The elapsed 47,350 ms are 473.5 tenths of a second, which is the half case of the rounding and
// comes out as 47.4. The race without time or judged keys must give zeros rather than divide by
// zero.
TEST(JournalRecord, MeasuresGiveTheFiguresWithOneDecimal) {
  const Record r = sample();
  // 151 characters in 47.35 s: 191.34 a minute, 31.89 words of six; 157 of 160 keys right.
  EXPECT_EQ(format_record(r),
            "2026-12-25T14:03:07+01:00,everyday,2,40,caught,3,151,3,47.4,191.3,31.9,98.1,225,225,"
            "\"e, \"\"\"\n");
  Record idle;
  set_measures(idle, {.chars = 0, .elapsed_ms = 0, .judged_keys = 0, .errors = 0});
  EXPECT_EQ(idle.cpm_10, 0);
  EXPECT_EQ(idle.accuracy_10, 0);
}

// Three records cover quoting, a lone blank, negative points, each outcome and a character of
// several bytes. The line end is taken off first because parse_record expects a line without one;
// the defaulted == of Record then compares each field.
TEST(JournalRecord, ReadsBackWhatItWrites) {
  Record quoted = sample();
  quoted.course = " my, \"own\" course";
  quoted.missed = " ";
  quoted.points = -45;
  quoted.total = -45;
  quoted.outcome = Outcome::kStopped;
  Record enter = sample();
  enter.missed = std::string(kEnterMark) + "x";
  enter.outcome = Outcome::kFinished;
  for (const Record& r : {sample(), quoted, enter}) {
    std::string line = format_record(r);
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    EXPECT_EQ(parse_record(line), r) << line;
  }
}

// A text beginning as a formula does would run as one where a spreadsheet opens the journal or
// its export: it is written behind a quote, and read back without it.
TEST(JournalRecord, TextsThatLookLikeFormulasAreGuarded) {
  struct Case {
    std::string text;
    std::string field;  // as written, in the course's place and in the missed characters'
  };
  // A text that already begins with a quote and then a formula sign gets a second quote, since
  // reading takes one off: '=x is written ''=x and comes back as '=x. A quote before an ordinary
  // letter is left alone in both directions.
  const Case cases[] = {
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"'=x", "''=x"},  // a quote that was there stays
      {"''", "'''"},
      {"'", "'"},
      {"'s course", "'s course"},
      {"a=b", "a=b"},
  };
  for (const Case& c : cases) {
    Record r = sample();
    r.course = c.text;
    r.missed = c.text;
    std::string line = format_record(r);
    line.pop_back();
    // The time takes 25 characters and its comma one, so the course starts at 26. One more
    // character is compared to see that the field ends there: for +1 the four characters '+1, are
    // expected.
    EXPECT_EQ(line.substr(26, c.field.size() + 1), c.field + ",") << c.text;
    EXPECT_TRUE(line.ends_with("," + c.field)) << c.text;
    EXPECT_EQ(parse_record(line), r) << line;
  }
}

TEST(JournalRecord, LineEndsInTheCourseNameAndNulBytesBecomeBlanks) {
  Record r = sample();
  r.course = "two\nlines";
  const std::string line = format_record(r);
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_EQ(parse_record(line.substr(0, line.size() - 1))->course, "two lines");
  // The length is given because a string built from a plain literal would stop at the NUL.
  r.course = std::string("nul\0byte", 8);
  r.missed = std::string("\0", 1);
  const std::string blanked = format_record(r);
  const std::optional<Record> read = parse_record(blanked.substr(0, blanked.size() - 1));
  ASSERT_TRUE(read) << blanked;
  EXPECT_EQ(read->course, "nul byte");
  EXPECT_EQ(read->missed, " ");
}

// good ends in a comma, which makes its empty missed characters the fifteenth field: without that
// comma there are 14 fields, with one more 16. It is parsed first, since refusals of its variants
// would show nothing if the base were refused as well.
TEST(JournalRecord, DamagedLinesAreRefused) {
  const std::string good =
      "2026-12-25T14:03:07+01:00,c,2,40,finished,6,288,0,60.0,288.0,48.0,"
      "100.0,900,1170,";
  ASSERT_TRUE(parse_record(good));
  for (const std::string& bad : {
           std::string(""), good.substr(0, good.size() - 1),  // 14 fields
           good + ",",                                        // 16 fields
           "2026-12-25 14:03:07+01:00" + good.substr(25),     // not ISO 8601
           good.substr(0, 26) + good.substr(27),              // no course (empty)
           good.substr(0, 28) + "4" + good.substr(29),        // level 4
           good.substr(0, 33) + "won" + good.substr(41),      // outcome unknown
           good.substr(0, 42) + "7" + good.substr(43),        // 7 lines
           good.substr(0, 52) + "60" + good.substr(56),       // seconds without decimal
           good.substr(0, 71) + "100.1" + good.substr(76),    // accuracy over 100
           good.substr(0, 77) + "9x0" + good.substr(80),      // points not a number
           good + "\"unclosed",                               // open quote
           good.substr(0, 26) + "\"c\"x" + good.substr(27),   // text after a quote
           good.substr(0, 26) + std::string("c\0d", 3) + good.substr(27),  // a NUL byte
           good + std::string("\0", 1),                                    // one at the end
           good.substr(0, 26) + "c\rd" + good.substr(27),                  // a CR in the course
       }) {
    EXPECT_FALSE(parse_record(bad)) << bad;
  }
}

// An absolute state directory comes first; null, empty and relative ones fall back to .local/state
// under the home directory. With no absolute directory at all the path is empty.
TEST(JournalPath, FollowsTheStateDirectoryRules) {
  EXPECT_EQ(journal_path("/state", "/home/u"), "/state/keywise/journal.csv");
  EXPECT_EQ(journal_path(nullptr, "/home/u"), "/home/u/.local/state/keywise/journal.csv");
  EXPECT_EQ(journal_path("", "/home/u"), "/home/u/.local/state/keywise/journal.csv");
  EXPECT_EQ(journal_path("relative/state", "/home/u"), "/home/u/.local/state/keywise/journal.csv");
  EXPECT_EQ(journal_path(nullptr, nullptr), "");
  EXPECT_EQ(journal_path("relative/state", "relative/home"), "");  // never below the current dir
}

TEST(JournalPath, TheCourseIsTheNameHandedOnOrUnknown) {
  const Destination named = destination_of("/state", "/home/u", "home-row");
  EXPECT_EQ(named.path, "/state/keywise/journal.csv");
  EXPECT_EQ(named.course, "home-row");
  EXPECT_EQ(destination_of(nullptr, "/home/u", "").course, "unknown");
  EXPECT_EQ(destination_of(nullptr, "/home/u", nullptr).course, "unknown");
}

class JournalFile : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove_all(dir_); }
  void TearDown() override {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_ = testkit::scratch_path("journal");
  std::filesystem::path path_ = dir_ / "state" / "keywise" / "journal.csv";
  std::error_code ec_;
};

TEST_F(JournalFile, AppendsUnderOneHeaderCreatingTheDirectory) {
  ASSERT_EQ(append_record(path_, sample()), "");
  ASSERT_EQ(append_record(path_, sample()), "");
  const std::string line = format_record(sample());
  EXPECT_EQ(slurp(path_), std::string(kHeader) + "\n" + line + line);
}

TEST_F(JournalFile, AnUnfinishedLastLineStaysApart) {
  std::filesystem::create_directories(path_.parent_path());
  // The temporary stream is closed at the end of this statement, so the fragment is in the file
  // before the append. Were the record joined to it, both would be lost as one bad line; kept
  // apart, the fragment counts as damaged and the race is read.
  std::ofstream(path_) << kHeader << "\n2026-12-25T14:03";
  ASSERT_EQ(append_record(path_, sample()), "");
  const auto [races, read] = read_all(path_);
  EXPECT_EQ(read.damaged, 1);
  EXPECT_EQ(races, std::vector<Record>{sample()});
}

// A file size limit makes the system write only part of a record, as a full disk does: the
// part written is cut back, and the journal stays as it was.
TEST_F(JournalFile, ARaceIsWrittenWholeOrNotAtAll) {
  ASSERT_EQ(append_record(path_, sample()), "");
  const std::string before = slurp(path_);
  struct Case {
    std::size_t room;  // bytes the limit leaves beyond the journal
    std::string cause;
  };
  // With 20 bytes of room a record starts but cannot be finished, and the short write is reported
  // as a full disk. With none the write fails outright, with the system's own message.
  const Case cases[] = {{20, "disk full"}, {0, "File too large"}};
  for (const Case& c : cases) {
    testkit::hand_to_check_user(dir_);
    std::string why_not;
    const auto report = testkit::run_unprivileged(
        [&] {
          // SIGXFSZ would end the process at the limit by default; ignored, it lets the write fail
          // with an error that append_record can report.
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit limit{before.size() + c.room, before.size() + c.room};
          ::setrlimit(RLIMIT_FSIZE, &limit);
          return append_record(path_, sample());
        },
        why_not);
    if (!report) GTEST_SKIP() << why_not;
    EXPECT_EQ(*report, "cannot write " + path_.string() + ": " + c.cause) << c.room;
    EXPECT_EQ(slurp(path_), before) << c.room;
  }
}

// First races of several programs ending at once: one of them makes the journal, with the
// header, and the others' races follow it, each whole.
TEST_F(JournalFile, FirstRacesEndingTogetherGetOneHeader) {
  constexpr int kWriters = 8;
  for (int round = 0; round < 10; ++round) {
    std::filesystem::remove_all(dir_);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      // The child leaves through _exit, so that it neither runs the rest of the test nor flushes
      // output buffers inherited from the parent. Its number goes into points, to tell the races
      // apart afterwards.
      if (child == 0) {
        Record r = sample();
        r.points = w;
        ::_exit(append_record(path_, r).empty() ? 0 : 1);
      }
      children.push_back(child);
    }
    for (pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string text = slurp(path_);
    EXPECT_TRUE(text.starts_with(std::string(kHeader) + "\n")) << round;
    EXPECT_EQ(text.find(kHeader, 1), std::string::npos) << round << ": a second header";
    const auto [races, read] = read_all(path_);
    EXPECT_EQ(read.damaged, 0) << round;
    std::vector<long> points;
    for (const Record& r : races) points.push_back(r.points);
    // The races may stand in any order; sorted, 0 to 7 once each shows that none was lost or
    // doubled.
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7})) << round;
  }
}

TEST_F(JournalFile, AFailedAppendNamesTheFileAndTheCause) {
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "state") << "a file where the directory should be";
  EXPECT_EQ(append_record(path_, sample()).rfind("cannot write " + path_.string() + ": ", 0), 0u);
  if (::geteuid() != 0) {  // root writes to read-only directories
    std::filesystem::remove(dir_ / "state");
    std::filesystem::create_directories(path_.parent_path());
    std::filesystem::permissions(path_.parent_path(), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
    EXPECT_EQ(append_record(path_, sample()),
              "cannot write " + path_.string() + ": Permission denied");
  }
}

TEST_F(JournalFile, SkipsHeadersAndCountsDamagedLines) {
  const std::string a = format_record(sample());
  Record later = sample();
  later.time = "2027-01-02T09:00:00+01:00";
  const std::string b = format_record(later);
  std::filesystem::create_directories(path_.parent_path());
  // The two damaged lines are "garbage" and the first 40 characters of a, which stop after the
  // speed and its comma. The empty line and the two headers, one with CRLF, are not counted.
  std::ofstream(path_, std::ios::binary) << std::string(kHeader) + "\r\n" + a + "garbage\n\n" +
                                                std::string(kHeader) + "\n" + a.substr(0, 40) +
                                                "\n" + b;
  const auto [all, read_all_races] = read_all(path_);
  EXPECT_EQ(all, (std::vector<Record>{sample(), later}));
  EXPECT_EQ(read_all_races.damaged, 2);
  // 2027-01-01 falls between the two races, so only the later is handed over, while the damage
  // count stays that of the whole file.
  const auto [since, read_since] = read_all(path_, "2027-01-01");
  EXPECT_EQ(since, std::vector<Record>{later});
  EXPECT_EQ(read_since.damaged, 2);
}

TEST(JournalContents, AMissingJournalIsEmpty) {
  const auto [races, read] = read_all(testkit::scratch_path("no_journal") / "journal.csv");
  EXPECT_TRUE(races.empty());
  EXPECT_EQ(read.damaged, 0);
  EXPECT_TRUE(read.ok());
}

// 2024 is a leap year by four and 2000 by four hundred, while 2026 is none. The refused dates also
// cover months 13 and 0, 31 April, day 0, and wrong padding or separators.
TEST(JournalDates, OnlyADayOfTheCalendarIsADate) {
  for (const char* date : {"2026-12-25", "2024-02-29", "2000-02-29", "1999-01-01"}) {
    EXPECT_TRUE(valid_date(date)) << date;
  }
  for (const char* date : {"2026-13-01", "2026-00-10", "2026-02-29", "2026-04-31", "2026-12-00",
                           "2026-1-01", "20261225", "2026/12/25", "yesterday", ""}) {
    EXPECT_FALSE(valid_date(date)) << date;
  }
}

}  // namespace
}  // namespace kw::journal
