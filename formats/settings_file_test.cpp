/*
 * Tests the settings file from its single lines up to the whole file. The line writers and parsers
 * are called directly on strings, with tables of good and bad input; the fixture then writes a
 * real file and reads it through a FileTable. Error cases compare number, file, line and message,
 * because callers show these to the user. The machine line is tested apart from the reading, as a
 * file with a bad one still reads.
 */
#include "formats/settings_file.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "tests/testkit/course_dir.h"

namespace kw::formats {
namespace {

// The minus takes the place of the leading blank: -3 and 10 are two blanks apart, one from the end
// of each number's own print and one from the front of the next.
TEST(SettingsFile, LinesAreWrittenAsTheConsolePrintsIntegers) {
  EXPECT_EQ(settings_line({0, 1, 1, 7, 0, 2, 0}), " 0  1  1  7  0  2  0 ");
  EXPECT_EQ(settings_line({-3, 10, 0, 0, 0, 0, 0}), "-3  10  0  0  0  0  0 ");
  EXPECT_EQ(machine_line_text({2, "CTABLE1.DAT", "TIME1C.DAT", 0}), " 2 CTABLE1.DATTIME1C.DAT 0 ");
}

// One input line with both results: the values, or nullopt and the message. For a good line
// `error` is "", as the parser leaves the fresh string alone.
struct LineCase {
  const char* line;
  std::optional<std::array<i16, 7>> values;
  const char* error;
};

class SettingsLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SettingsLine, ParsesSevenIntegersOrSaysWhatIsWrong) {
  std::string error;
  EXPECT_EQ(parse_settings_line(GetParam().line, error), GetParam().values);
  EXPECT_EQ(error, GetParam().error);
}

using V = std::array<i16, 7>;
// The good lines cover blanks, commas and both signs. The bad ones miss the count by one on either
// side, hold no value at all, or hold a token that is no number, too big for 16 bits, or only
// begins as a number.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLine,
    ::testing::Values(
        LineCase{" 0  1  1  7  0  2  0 ", V{0, 1, 1, 7, 0, 2, 0}, ""},
        LineCase{"2,0,1,4,-5,+3,0", V{2, 0, 1, 4, -5, 3, 0}, ""},
        LineCase{" 0  1  1  7  0  2 ", std::nullopt, "6 settings values, 7 expected"},
        LineCase{"", std::nullopt, "0 settings values, 7 expected"},
        LineCase{"0 0 0 0 0 0 0 0", std::nullopt, "more than 7 settings values"},
        LineCase{"0 0 zero 0 0 0 0", std::nullopt, "\"zero\" is not a settings value"},
        LineCase{"0 0 40000 0 0 0 0", std::nullopt, "\"40000\" is not a settings value"},
        LineCase{"0 0 1.5 0 0 0 0", std::nullopt, "\"1.5\" is not a settings value"}));

// The lower-case line shows that the split ignores case while the names keep theirs. In the
// refused lines one part of the form is missing each time, or the whole text.
TEST(MachineLine, SplitsTheNamesBehindTheColourTable) {
  struct Case {
    const char* line;
    bool ok;
    int type;
    const char* colour;
    const char* table;
    int code;
  };
  const Case cases[] = {
      {" 2 CTABLE1.DATTIME1C.DAT 0 ", true, 2, "CTABLE1.DAT", "TIME1C.DAT", 0},
      {" 5 CTABLE3.DATTIME4.DAT 255 ", true, 5, "CTABLE3.DAT", "TIME4.DAT", 255},
      {" 4 ctable2.datTime2.dat 7", true, 4, "ctable2.dat", "Time2.dat", 7},
      {" 2 CTABLE1.DAT 0 ", false, 0, "", "", 0},         // no test table behind the colour name
      {" 2 TIME1C.DAT 0 ", false, 0, "", "", 0},          // no colour table
      {"CTABLE1.DATTIME1C.DAT 0", false, 0, "", "", 0},   // no machine type
      {" 2 CTABLE1.DATTIME1C.DAT", false, 0, "", "", 0},  // no code
      {"", false, 0, "", "", 0},
  };
  for (const Case& c : cases) {
    const std::optional<MachineLine> s = parse_machine_line(c.line);
    EXPECT_EQ(s.has_value(), c.ok) << c.line;
    // For a refused line there is nothing to compare; going on would read an empty optional.
    if (!s) continue;
    EXPECT_EQ(s->machine_type, c.type) << c.line;
    EXPECT_EQ(s->colour_file_name, c.colour) << c.line;
    EXPECT_EQ(s->test_table_name, c.table) << c.line;
    EXPECT_EQ(s->oem_code, c.code) << c.line;
  }
}

// The reader of the file as a whole: what `setup`, the hub and the course tool all meet.
class SettingsFileRead : public ::testing::Test {
 protected:
  // Each call makes its own table, so number 3 is free again even after a read that threw. The
  // file is written in lower case although the reader asks for "LOGO1.DAT", so both spellings must
  // reach the same file.
  SettingsFile read(const std::string& text) {
    dir_.write("logo1.dat", text);
    runtime::FileTable files(dir_.path());
    return read_settings_file(files, 3);
  }
  testkit::CourseDir dir_{"formats_settings"};
};

// Logo lines keep their leading blanks, and an empty line between them counts as a line; only the
// line ends are gone.
TEST_F(SettingsFileRead, ReadsTheValuesTheMachineLineAndTheLogoLines) {
  const SettingsFile s =
      read("2,0,1,7,1,3,0\r\n 3 CTABLE2.DATTIME2.DAT 42 \r\n  Logo\r\n\r\nend\r\n");
  EXPECT_EQ(s.values, (std::array<i16, 7>{2, 0, 1, 7, 1, 3, 0}));
  EXPECT_EQ(s.logo_lines, (std::vector<std::string>{"  Logo", "", "end"}));
  EXPECT_EQ(machine_line_of(s), (MachineLine{3, "CTABLE2.DAT", "TIME2.DAT", 42}));
}

TEST_F(SettingsFileRead, FaultsNameTheFileTheLineAndTheError) {
  std::string logo_lines;
  for (int i = 0; i < kMaxLogoLines; ++i) logo_lines += "logo\r\n";
  const std::string head = " 0  0  0  7  0  1  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n";
  EXPECT_EQ(read(head + logo_lines).logo_lines.size(), static_cast<std::size_t>(kMaxLogoLines));
  struct Case {
    std::string text;
    int error;
    int line;
    std::string message;
  };
  for (const Case& c : {
           Case{"", runtime::kInputPastEnd, 1, "the settings line is missing"},
           Case{" 0 0 0 7 0 1 0 0\r\n\r\n", runtime::kBadData, 1, "more than 7 settings values"},
           Case{" 0  0  0  7  0  1  0 \r\n", runtime::kInputPastEnd, 2,
                "the machine line is missing"},
           Case{head + logo_lines + "one more\r\n", runtime::kBadData, 103,
                "more than 100 text lines after line 2"},
       }) {
    try {
      read(c.text);
      // Reached only when nothing was thrown; without it an accepted text would let the test pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.number, c.error) << c.text;
      EXPECT_EQ(e.file, kSettingsFileName) << c.text;
      EXPECT_EQ(e.line, c.line) << c.text;
      EXPECT_EQ(e.message, c.message) << c.text;
    }
  }
  // Line 2 is needed only by whoever reads the machine data.
  const SettingsFile no_machine = read(" 0  0  0  7  0  1  0 \r\n\r\n");
  try {
    machine_line_of(no_machine);
    ADD_FAILURE() << "an empty machine line accepted";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.line, 2);
  }
  // The names on line 2 are files of the course directory, never paths out of it.
  const std::pair<const char*, const char*> paths[] = {
      {" 2 CTABLE1.DAT../../etc/passwd 0 ", "\"../../etc/passwd\" is not a plain file name"},
      {" 2 CTABLE1.DAT/dev/zero 0 ", "\"/dev/zero\" is not a plain file name"},
      {" 2 CTABLE/../x.DATTIME1C.DAT 0 ", "\"CTABLE/../x.DAT\" is not a plain file name"}};
  for (const auto& [line, message] : paths) {
    try {
      machine_line_of(SettingsFile{{}, line, {}});
      ADD_FAILURE() << "accepted: " << line;
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.report("keywise"),
                std::string("keywise: error 80 (bad data): LOGO1.DAT:2: ") + message);
    }
  }
}

}  // namespace
}  // namespace kw::formats
