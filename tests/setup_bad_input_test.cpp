// Broken course and settings files: each ends the run with the system problem line naming the
// error and the statement that met it, and "LOGO1.DAT" is left as it was.

#include <gtest/gtest.h>

#include "tests/testkit/setup_run.h"

namespace kw::setup_tests {
namespace {

// A table entry replaces or removes one course file, the setup program runs on the result with
// scripted keys, and the test compares exit status, screen, error report and settings file. The
// text builders give files that stop short of what the program reads or go just past a limit, so
// the line number in an expected report follows from their counts. A separate test takes the
// largest accepted settings file through a whole run, which pins that limit from the other side.
struct BadInput {
  // Becomes the last part of the test's name through the lambda at the end of the table, so it
  // must be unique and hold only letters, digits and underscores.
  const char* name;
  const char* file;  // the file replaced, or removed when `text` is empty
  std::string text;
  std::vector<std::string> keys;  // what it takes to reach the reading of the file
  const char* expected;           // the system problem line
  // Only searched for within the report, so a part of the message, such as a file name, is enough.
  const char* detail;             // the run-time's report of the failure, on standard error
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

// Codes begin at 1001, so none equals the 99 the test passes as the machine's code, and detection
// cannot stop early on a match.
std::string machines(int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) list += std::to_string(1000 + i) + ",Machine,2,1,1,1,0\r\n";
  return list;
}

std::string setup_text_with_pages(int pages) {
  std::string text;
  for (int i = 1; i <= 7; ++i) text += "20,1,Prompt\r\n";
  for (int i = 1; i <= pages; ++i) text += "2,2,Page " + std::to_string(i) + "\r\n0,0,end\r\n";
  return text;
}

// The numbering makes each line different, so a lost or swapped line shows up in a comparison.
std::string carried_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

std::string settings_with_lines(int carried) {
  return " 0  0  0  7  0  1  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n" + carried_lines(carried);
}

class SetupBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(SetupBadInput, EndsWithTheSystemProblemLineAndKeepsTheSettingsFile) {
  const BadInput& c = GetParam();
  Course course;
  // Empty text means removal, so a file without content needs at least a line end, as in
  // EmptyMachineList.
  if (c.text.empty()) {
    course.remove(c.file);
  } else {
    course.write(c.file, c.text);
  }
  // Read after the replacement, so a case that breaks the settings file itself is compared with
  // the broken text, not with the fixture's.
  const std::string settings_before = course.read("LOGO1.DAT");
  // Code 99 is in no list: detection reads the whole list and then offers the menu.
  const SetupResult run = run_setup(course, "oem=99", c.keys);

  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_EQ(run.outcome.next_program, "");
  // One line on the screen; the run-time's detail only on standard error.
  EXPECT_EQ(run.screen.text().substr(run.screen.text().find_first_not_of('\n')),
            std::string(c.expected) + std::string(24, '\n'))
      << run.screen.text();
  // The newline is part of the match: the problem line must stand alone, with the detail after it.
  EXPECT_TRUE(run.outcome.error_report.starts_with(std::string(c.expected) + "\n"))
      << run.outcome.error_report;
  EXPECT_NE(run.outcome.error_report.find(c.detail), std::string::npos) << run.outcome.error_report;
  EXPECT_EQ(course.read("LOGO1.DAT"), settings_before);
}

// The fixture's menu entry 1 is the IBM machine of code 0.
INSTANTIATE_TEST_SUITE_P(
    Files, SetupBadInput,
    ::testing::Values(BadInput{"NoMachineList",
                               "MACHINE.DAT",
                               "",
                               {},
                               "SYSTEM PROBLEM BASICA #  53 Line 110 Please get help.",
                               "setup: error 53 (file not found): MACHINE.DAT"},
                      BadInput{"EmptyMachineList",
                               "MACHINE.DAT",
                               "\r\n",
                               {},
                               "SYSTEM PROBLEM BASICA #  80 Line 5040 Please get help.",
                               "machine.dat: the machine list holds no machine"},
                      BadInput{"MachineListTooLongForTheMenu",
                               "MACHINE.DAT",
                               machines(501),
                               {},
                               "SYSTEM PROBLEM BASICA #  80 Line 5020 Please get help.",
                               "machine.dat: more than 500 machines for the menu"},
                      BadInput{"MachineRecordCutShort",
                               "MACHINE.DAT",
                               "0,IBM PC,2\r\n",
                               {},
                               "SYSTEM PROBLEM BASICA #  62 Line 130 Please get help.",
                               "MACHINE.DAT:2: no field left"},
                      BadInput{"TooFewPrompts",
                               "setup.dat",
                               "20,1,Prompt\r\n20,1,Prompt\r\n",
                               {"1"},
                               "SYSTEM PROBLEM BASICA #  62 Line 26020 Please get help.",
                               "setup.dat:3: no field left"},
                      BadInput{"TooFewPages",
                               "setup.dat",
                               setup_text_with_pages(3),
                               {"1", "a", "a"},
                               "SYSTEM PROBLEM BASICA #  62 Line 26220 Please get help.",
                               "setup.dat:14: no field left"},
                      BadInput{"NoSettingsFile",
                               "LOGO1.DAT",
                               "",
                               {"1", "a", "a", "1"},
                               "SYSTEM PROBLEM BASICA #  53 Line 26100 Please get help.",
                               "LOGO1.DAT"},
                      BadInput{"SettingsFileOfOneLine",
                               "LOGO1.DAT",
                               " 0  0  0  7  0  1  0 \r\n",
                               {"1", "a", "a", "1"},
                               "SYSTEM PROBLEM BASICA #  62 Line 26100 Please get help.",
                               "LOGO1.DAT"},
                      BadInput{"SettingsLineNotNumbers",
                               "LOGO1.DAT",
                               " 0 1 x 7 0 1 0\r\n\r\n",
                               {"1", "a", "a", "1"},
                               "SYSTEM PROBLEM BASICA #  80 Line 26100 Please get help.",
                               "LOGO1.DAT:1: \"x\" is not a settings value"},
                      BadInput{"TooManyCarriedLines",
                               "LOGO1.DAT",
                               settings_with_lines(101),
                               {"1", "a", "a", "1"},
                               "SYSTEM PROBLEM BASICA #  80 Line 26110 Please get help.",
                               "LOGO1.DAT:103: more than 100 text lines after line 2"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// The accepted side of the limit: 100 carried lines pass, while TooManyCarriedLines fails with
// 101.
TEST(SetupCarriedLines, HundredAreKept) {
  Course course;
  course.write("LOGO1.DAT", settings_with_lines(100));
  // Code 0 is found in the list, so no menu choice comes first. The keys pass pages 1 and 2,
  // answer the colour test with "1", pages 6 to 8 with "x" and page 9 with "1", then pass the two
  // closing pages.
  const SetupResult run = run_setup(course, "oem=0", {"a", "a", "1", "x", "x", "x", "1", "a", "x"});

  EXPECT_EQ(run.outcome.next_program, "KWHUB.EXE");
  // Only the fourth value changes, from 7 to 4, by the "x" on page 8; the 100 lines must come back
  // unchanged and in order.
  EXPECT_EQ(course.read("LOGO1.DAT"),
            " 0  0  0  4  0  1  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n" + carried_lines(100));
}

}  // namespace
}  // namespace kw::setup_tests
