#include "tools/course_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/testkit/course_dir.h"
#include "tests/testkit/scratch.h"
#include "tools/course_build.h"

namespace kw::tools {
namespace {

namespace fs = std::filesystem;

std::string source_dir() {
  return std::string(std::getenv("KEYWISE_SOURCE_DIR")) + "/course/src/everyday";
}

/// A fresh build of the shipped course in a directory of its own.
class ShippedCourse : public ::testing::Test {
 protected:
  void SetUp() override {
    Faults faults;
    write_course(build_course(CourseSources(source_dir(), faults), faults), dir_, faults);
    ASSERT_TRUE(faults.empty()) << faults.list.front().text();
  }
  std::string read(const std::string& name) { return course_.read(name); }
  void write(const std::string& name, const std::string& bytes) { course_.write(name, bytes); }
  void replace(const std::string& name, const std::string& from, const std::string& to) {
    std::string bytes = read(name);
    std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write(name, bytes.replace(at, from.size(), to));
  }
  std::vector<std::string> faults() {
    Faults found;
    check_course(dir_, found);
    std::vector<std::string> texts;
    for (const Fault& f : found.list) texts.push_back(f.text());
    return texts;
  }

  testkit::CourseDir course_{"kwcourse"};
  const fs::path& dir_ = course_.path();
};

TEST_F(ShippedCourse, KeepsEveryRule) {
  EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(ShippedCourse, TheToolNamesEachFaultOfABrokenCopy) {
  // A bad header (a letter among the numbers of page 2's layout line), a level 1 line of 46
  // characters and a page whose item run lost its "88".
  replace("lsnsec13.dat", "\"0700250313", "\"07002x0313");
  std::string rand1 = read("RAND1");
  write("RAND1", rand1.insert(2 * 45 + 44, "x"));
  std::string items = read("LTTEXT.DAT");
  write("LTTEXT.DAT", items.replace((73 - 1) * 30, 2, "  "));  // page 7's "88" (records 67-74)

  fs::path out = dir_ / "report.txt";
  std::string command =
      std::string(KWCOURSE_PATH) + " check " + dir_.string() + " 2> " + out.string();
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::string report = read("report.txt");
  for (const char* expected :
       {"lsnsec13.dat:4: layout line: characters 5-6 hold \"2x\", not a number\n",
        "RAND1:3: 1081 bytes is not a whole number of 45-character records: is line 3 longer "
        "than 45 characters for level 1?\n",
        "LTTEXT.DAT:75: items of page 7 have no \"88\" end before record 75, the first of the "
        "next page\n"}) {
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "in:\n" << report;
  }
}

// "LOGO1.DAT" is read as `setup` and the hub read it: values may be separated by commas, and
// an eighth value or a 101st logo line is refused.
TEST_F(ShippedCourse, ReadsTheSettingsFileAsTheProgramsDo) {
  const std::string original = read("LOGO1.DAT");
  replace("LOGO1.DAT", " 0  1  0  4  1  1  0 ", "0,1,0,4,1,1,0");
  EXPECT_EQ(faults(), std::vector<std::string>{});
  write("LOGO1.DAT", original);
  replace("LOGO1.DAT", " 0  1  0  4  1  1  0 ", " 0  1  0  4  1  1  0  0 ");
  EXPECT_EQ(faults(), std::vector<std::string>{"LOGO1.DAT:1: more than 7 settings values"});
  std::string logo;
  for (int i = 0; i < 101; ++i) logo += "logo\r\n";
  write("LOGO1.DAT",
        original.substr(0, original.find("\r\n", original.find("\r\n") + 2) + 2) + logo);
  EXPECT_EQ(faults(),
            std::vector<std::string>{"LOGO1.DAT:103: more than 100 text lines after line 2"});
}

// Runs `kwcourse check` on the copy as a user without privileges (root reads every file), or
// nothing when that cannot be arranged; the exit status and what it wrote to standard error.
std::optional<std::pair<int, std::string>> check_unprivileged(const fs::path& dir) {
  const fs::path out = dir.parent_path() / (dir.filename().string() + ".report");
  const std::string as_nobody =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  if (std::system((as_nobody + "test -x " + dir.string()).c_str()) != 0) return std::nullopt;
  const int status = std::system(
      (as_nobody + KWCOURSE_PATH + " check " + dir.string() + " 2> " + out.string()).c_str());
  std::ifstream in(out);
  std::ostringstream report;
  report << in.rdbuf();
  fs::remove(out);
  if (!WIFEXITED(status)) return std::make_pair(-1, report.str());
  return std::make_pair(WEXITSTATUS(status), report.str());
}

// The closing lines as `practice` reads them: 29 lines and the end mark fit, 30 do not.
TEST_F(ShippedCourse, ClosingLinesHoldTheEndMarkAmongTheirThirty) {
  std::string lines;
  for (int i = 1; i <= 29; ++i) lines += "line " + std::to_string(i) + "\r\n";
  write("ENDKW.DAT", lines + "X999\r\n");
  EXPECT_EQ(faults(), std::vector<std::string>{});
  write("ENDKW.DAT", lines + "line 30\r\nX999\r\n");
  EXPECT_EQ(faults(), std::vector<std::string>{"ENDKW.DAT:31: the end mark \"X999\" is missing: it "
                                               "must be one of the first 30 lines"});
}

// A short last record of the tutorial's random-access files reads padded with blanks, as
// `practice` reads it.
TEST_F(ShippedCourse, AShortLastTutorialRecordReadsPadded) {
  for (const char* name : {"TTEXT.DAT", "LTTEXT.DAT"}) {
    const std::string whole = read(name);
    ASSERT_EQ(whole.back(), ' ') << name;
    write(name, whole.substr(0, whole.find_last_not_of(' ') + 1));
    EXPECT_EQ(faults(), std::vector<std::string>{}) << name;
    write(name, whole);
  }
}

// A file that cannot be read, or a link that leads nowhere, is a fault of that file alone.
TEST_F(ShippedCourse, AFileThatCannotBeReadIsNamedItself) {
  fs::create_symlink("loop", dir_ / "loop");
  fs::create_symlink("TTEXT.DAT", dir_ / "TTEXT.DAT.OLD");
  std::vector<std::string> found = faults();
  EXPECT_EQ(found, std::vector<std::string>{}) << "an entry no file is read from is not a fault";

  fs::rename(dir_ / "TTEXT.DAT", dir_ / "TTEXT.KEPT");
  fs::create_symlink("TTEXT.DAT", dir_ / "TTEXT.DAT");  // a link to itself
  EXPECT_EQ(faults(), std::vector<std::string>{
                          "TTEXT.DAT: cannot be read: Too many levels of symbolic links"});

  fs::remove(dir_ / "TTEXT.DAT");
  fs::rename(dir_ / "TTEXT.KEPT", dir_ / "TTEXT.DAT");
  fs::permissions(dir_ / "TTEXT.DAT", fs::perms::owner_write);
  const auto run = check_unprivileged(dir_);
  if (!run) GTEST_SKIP() << "no unprivileged user can reach " << dir_;
  EXPECT_EQ(run->first, 1);
  EXPECT_EQ(run->second, "TTEXT.DAT: cannot be read: Permission denied\n");
}

// A line longer than the programs read makes them refuse the whole file: the check names it at
// that line, and only it (LOGO1.DAT and ENDKW.DAT are read as the programs read them).
// Random-access files have no lines: a long one is no fault.
TEST_F(ShippedCourse, ALineLongerThanTheProgramsReadIsAFaultAtItsLine) {
  const std::string longest(64 * 1024, ' ');  // blanks after the last field: no data
  for (const char* name :
       {"SRTKW.DAT", "MACHINE.DAT", "CTABLE1.DAT", "setup.dat", "lsnsec13.dat"}) {
    const std::string whole = read(name);
    ASSERT_TRUE(whole.ends_with("\r\n")) << name;
    const long last = std::count(whole.begin(), whole.end(), '\n') + 1;
    write(name, whole + longest + "\r\n");
    EXPECT_EQ(faults(), std::vector<std::string>{}) << name << " with a line of 64 KiB";
    write(name, whole + longest + " \r\n");
    EXPECT_EQ(faults(), std::vector<std::string>{std::string(name) + ":" + std::to_string(last) +
                                                 ": line longer than 64 KiB"});
    write(name, whole);
  }
  const std::string records = read("RAND1");
  std::string many;
  while (many.size() <= 64 * 1024) many += records;
  write("RAND1", many);
  for (const std::string& fault : faults()) {
    EXPECT_EQ(fault.find("64 KiB"), std::string::npos) << fault;
  }
}

TEST_F(ShippedCourse, ASignedTextLineCountIsReportedAsTheDriverReadsIt) {
  replace("lsnsec13.dat", "\"0700250313", "\"-100250313");
  std::vector<std::string> found = faults();
  for (const char* expected :
       {"lsnsec13.dat:4: layout line: characters 1-2 hold \"-1\", not a number",
        "lsnsec13.dat:4: page has -1 text lines, at most 22"}) {
    EXPECT_NE(std::ranges::find(found, expected), found.end()) << expected;
  }
}

TEST_F(ShippedCourse, NamesTheRulesOfTheHooks) {
  struct Case {
    std::string file, from, to, fault;
  };
  // Each case breaks one rule in a fresh copy of one file and expects exactly its fault.
  std::vector<Case> cases = {
      {"lsnsec13.dat", "03049050051\"", "04049050051052\"",
       "lsnsec13.dat:5: page 2 accepts \"4\"; the level page may accept only \"1\" to \"3\""},
      {"lsnsec13.dat", "\"0700250313221322020504050505091207330933",
       "\"0700250313221322020504050505091207330934",
       "lsnsec13.dat:11: level text 2 (text line 6) must stand at row 9, column 33, where the "
       "chosen level is shown again"},
      {"lsnsec13.dat", "\" <-\"", "\" <- your speed is here\"",
       "lsnsec13.dat:31: the marker text behind speed 10 ends at column 65, into the second "
       "column at 55"},
      {"lsnsec13.dat", "1102013032\"\r\n\"STEP 3", "1103013032065\"\r\n\"STEP 3",
       "lsnsec13.dat:37: page 4 accepts \"A\"; the line-end key can only be Enter or the blank"},
      {"lsnsec14.dat", "\"Caught! The chaser reached your cursor. Try again!\"\r\n", "",
       "lsnsec14.dat:45: page 6 has 5 message lines, needs 6: the race prompt, two "
       "wrong-first-key texts and the three outcome messages"},
      {"lsnsec14.dat", "\"Type the first letter to start!\"",
       "\"Type the very first letter now to start!\"",
       "lsnsec14.dat:41: message line 1 (the race prompt) ends at column 71; at most 68"},
      {"lsnsec14.dat", "\"bonus for finishing all six lines\"",
       "\"bonus for finishing all six lines, if any, in all the box\"",
       "lsnsec14.dat:60: label covers row 18, columns 65-69, where the results screen prints a "
       "figure"},
      {"TIME1C.DAT", "80,125", "85,125", "TIME1C.DAT:17: offered speed L 80 is not in the table"},
      {"CTABLE1.DAT", ",31\r\n", "\r\n",
       "CTABLE1.DAT:2: the file ends before value 31 (left_erase_attr)"},
      {"MACHINE.DAT", "2,\"MS-DOS", "1,\"MS-DOS",
       "MACHINE.DAT:3: machine 3 is never found: an earlier machine has code 1"},
      {"LOGO1.DAT", " 0  1  0  4 ", " 0  1  0  5 ",
       "LOGO1.DAT:1: setting 4 is 5, which setup never writes"},
      {"setup.dat", "22,5,\"Please press 1 or 2.\"", "22,12,\"Please press 1 or 2.\"",
       "setup.dat:1: prompt 1 stands after 30 blanks from its column: at most column 11"},
      {"SRTKW.DAT", "\" V \"", "\" K \"",
       "SRTKW.DAT:12: menu item 3 is never selected: item 1 has the same key"},
  };
  for (const Case& c : cases) {
    std::string original = read(c.file);
    replace(c.file, c.from, c.to);
    EXPECT_EQ(faults(), std::vector<std::string>{c.fault}) << c.file << ": " << c.to;
    write(c.file, original);
  }
}

// The results page's "-----" (row 19, column 13) moved onto row 21, where practice prints the
// race's speed and accuracy ("     wpm= 1440   accuracy= 100%") from column 9, inside the left
// box: there it covers the line; left of the box's border it covers nothing.
TEST_F(ShippedCourse, TheResultsLabelsLeaveTheSpeedLineFree) {
  const std::string original = read("lsnsec14.dat");
  replace("lsnsec14.dat", "191320190561", "212020190561");
  EXPECT_EQ(faults(), std::vector<std::string>{"lsnsec14.dat:61: label covers row 21, columns "
                                               "9-39, where the results screen prints a figure"});
  write("lsnsec14.dat", original);
  replace("lsnsec14.dat", "191320190561", "210220190561");
  EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(ShippedCourse, EveryTutorialPageNeedsItsIndexEntry) {
  replace("PWORDSTJ.DAT", "\"21\"", "\"25\"");
  EXPECT_EQ(faults(), (std::vector<std::string>{
                          "PWORDSTJ.DAT:21: key \"25\" names no page (\" 1\" to \"24\")",
                          "PWORDSTJ.DAT:25: page 21 has no index entry"}));
}

TEST(CourseBuild, RefusesASourceLineThatDoesNotFitItsRecord) {
  fs::path src = testkit::scratch_path("kwcourse_source");
  fs::remove_all(src);
  fs::copy(source_dir(), src);
  std::ofstream(src / "race1.txt", std::ios::app) << "line: " << std::string(46, 'a') << "\n";
  Faults faults;
  build_course(CourseSources(src, faults), faults);
  ASSERT_EQ(faults.list.size(), 1u);
  EXPECT_EQ(faults.list[0].message, "line has 46 characters, at most 45 for level 1");
  EXPECT_EQ(faults.list[0].file, (src / "race1.txt").string());
  fs::remove_all(src);
}

}  // namespace
}  // namespace kw::tools
