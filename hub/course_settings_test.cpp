/*
 * Writes small "LOGO1.DAT" and "MACHINE.DAT" files into a course directory of the test's own,
 * reads them with the hub's readers and compares the result, or the error, with what the text
 * should give. A good file is followed through to the block for `practice`: text to settings,
 * settings and machine code to factors, all of them to the block. The bad files check that an
 * error names its file and line and words its report exactly. Each read follows the write of its
 * file and goes through a file table made after it.
 */
#include "hub/course_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/errors.h"
#include "tests/testkit/course_dir.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

class CourseDir : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) { course_.write(name, text); }
  // Must stay above `dir_`, whose initialiser calls `course_.path()`: members are built in the
  // order they are declared.
  testkit::CourseDir course_{"hub"};
  const fs::path& dir_ = course_.path();
};

TEST_F(CourseDir, BlockComesFromSettingsAndTheFirstMatchingMachine) {
  write("LOGO1.DAT", " 2  0  1  7  1  3  0 \r\n 3 CTABLE2.DATTIME2.DAT 42 \r\nCarried line\r\n");
  write("machine.dat",
        "0,\"IBM PC, AT class\",2,1,1,1,12\r\n42,Other,3,3,2,2,9\r\n42,Second,3,8,2,2,8\r\n");
  runtime::FileTable files(dir_);
  const CourseSettings settings = read_course_settings(files);
  EXPECT_EQ(settings.values, (std::array<i16, 7>{2, 0, 1, 7, 1, 3, 0}));
  EXPECT_EQ(settings.logo_lines, std::vector<std::string>{"Carried line"});
  // Two records have code 42. The first gives 3 (field 4) and 9 (field 7); taking the last one
  // instead would give 8 and 8.
  const MachineFactors factors = read_machine_factors(files, settings.oem_code);
  EXPECT_EQ(factors, (MachineFactors{3, 9}));

  // The comparison covers the whole block, so a field not set here must come out of
  // `shared_block_for` with its default.
  runtime::SharedBlock expected;
  expected.menu_choice = runtime::kTutorial;
  expected.speed_setting = 7;  // value 4
  expected.sound_flag = 1;     // value 3
  expected.display_flag = 2;   // value 1
  expected.delay_scale = 3;
  expected.machine_type = 3;
  expected.colour_file_name = "CTABLE2.DAT";
  expected.test_table_name = "TIME2.DAT";
  expected.report_flag = 1;  // value 5
  expected.tone_length_factor = 9;
  EXPECT_EQ(shared_block_for(settings, factors, false, 8), expected);

  expected.display_flag = 1;  // a monochrome adapter wins over value 1
  EXPECT_EQ(shared_block_for(settings, factors, true, 8), expected);
}

TEST_F(CourseDir, UnknownMachineKeepsTheDefaultFactors) {
  // Field 4 of this record is 1, the same as the default, so it is field 7, 12 against a default
  // of 1, that shows whether the record was wrongly taken.
  write("MACHINE.DAT", "0,IBM,2,1,1,1,12\n");
  runtime::FileTable files(dir_);
  EXPECT_EQ(read_machine_factors(files, 99), MachineFactors{});
}

TEST_F(CourseDir, MalformedSettingsNameFileAndLine) {
  struct Case {
    std::string text;
    int line;
  };
  std::string logo_lines;
  for (int i = 0; i < 101; ++i) logo_lines += "logo\n";
  const std::string machine_line = " 2 CTABLE1.DATTIME1.DAT 0\n";
  for (const Case& c : {Case{"", 1}, Case{" 1 2 3\n" + machine_line, 1},
                        Case{" 0 0 0 4 0 1 0 0\n" + machine_line, 1}, Case{" 0 0 0 4 0 1 0\n", 2},
                        Case{" 0 0 0 4 0 1 0\n 2 junk 0\n", 2},
                        Case{" 0 0 0 4 0 1 0\n" + machine_line + logo_lines, 103}}) {
    write("LOGO1.DAT", c.text);
    runtime::FileTable files(dir_);
    try {
      read_course_settings(files);
      // Records the failure and goes on, so the remaining cases still run. An exception of another
      // type is not caught below and fails the test.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.file, "LOGO1.DAT");
      EXPECT_EQ(e.line, c.line) << c.text;
    }
  }
}

TEST_F(CourseDir, AMachineTypeOutsideOneToFiveAsksForSetup) {
  // Type 0 would make `practice` hand straight back, for ever; 6 and above draw nothing.
  for (const i16 type : std::initializer_list<i16>{0, 6, -1, 99}) {
    // With -1 the line must still be read as a number and then fail the range check, since the
    // report expected below speaks of the machine type and not of malformed text.
    write("LOGO1.DAT", " 0 0 0 4 0 1 0\n " + std::to_string(type) + " CTABLE1.DATTIME1.DAT 0\n");
    runtime::FileTable files(dir_);
    try {
      read_course_settings(files);
      ADD_FAILURE() << "accepted machine type " << type;
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.report("keywise"),
                "keywise: error 80 (bad data): LOGO1.DAT:2: machine type " + std::to_string(type) +
                    " is not 1 to 5: run `keywise setup` to choose the machine");
    }
  }
  // Both ends of the range must pass, which catches a check that is off by one.
  for (const i16 type : std::initializer_list<i16>{1, 5}) {
    write("LOGO1.DAT", " 0 0 0 4 0 1 0\n " + std::to_string(type) + " CTABLE1.DATTIME1.DAT 0\n");
    runtime::FileTable files(dir_);
    EXPECT_EQ(read_course_settings(files).machine_type, type);
  }
}

// The report quotes the settings file's bytes; a control character among them (here the
// terminal's "clear the screen") is written as \xNN, never sent to the terminal.
TEST_F(CourseDir, AReportQuotesNoControlCharacterOfTheFile) {
  write("LOGO1.DAT", " 0 0 \x1b[2J 4 0 1 0\n 2 CTABLE1.DATTIME1.DAT 0\n");
  runtime::FileTable files(dir_);
  try {
    read_course_settings(files);
    ADD_FAILURE() << "accepted";
  } catch (const runtime::RuntimeError& e) {
    // The doubled backslash makes the expected text hold the four characters \x1B, with a capital
    // B, where the file has the single byte.
    EXPECT_EQ(e.report("keywise"),
              "keywise: error 80 (bad data): LOGO1.DAT:1: \"\\x1B[2J\" is not a settings value");
  }
}

}  // namespace
}  // namespace kw::hub
