// `kwcourse check` reports what the programs' own reading of a format finds, at the same line:
// for each format, a copy of the shipped course with one fault is read with the format's reader
// (as the programs read it) and its rules, and checked; the faults the check reports in that
// file are exactly those.

#include <gtest/gtest.h>

#include <functional>

#include "formats/colour_scheme.h"
#include "formats/course_info.h"
#include "formats/header_lines.h"
#include "formats/machine_list.h"
#include "formats/race_text.h"
#include "formats/settings_file.h"
#include "formats/setup_text.h"
#include "formats/test_table.h"
#include "formats/text_lines.h"
#include "formats/title_file.h"
#include "formats/tutorial_index.h"
#include "formats/tutorial_records.h"
#include "runtime/errors.h"
#include "runtime/file_table.h"
#include "runtime/regular_file.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/course_files.h"
#include "tools/course_check.h"

namespace kw::tools {
namespace {

/// A format's reader and rules run on the course file `name`, open as file 1.
using Reading = std::function<formats::FormatFaults(runtime::FileTable&, int)>;

template <class Read, class Rules>
Reading reading(Read read, Rules rules) {
  return [=](runtime::FileTable& files, int number) { return rules(read(files, number)); };
}

struct Case {
  std::string file, from, to;
  Reading read;
  int record_length = 0;  ///< 0 for a sequential file
};

std::vector<std::string> reader_faults(const std::filesystem::path& dir, const Case& c) {
  runtime::FileTable files(dir);
  std::vector<std::string> found;
  try {
    if (c.record_length == 0) {
      files.open_input(1, c.file);
    } else {
      files.open_random(1, c.file, c.record_length);
    }
    for (const formats::FormatFault& f : c.read(files, 1)) {
      found.push_back(c.file + ":" + std::to_string(f.line) + ": " +
                      (f.warning ? "warning: " : "") + f.message);
    }
  } catch (const formats::FieldMissing& e) {
    found.push_back(e.file + ":" + std::to_string(e.line) + ": the file ends before " + e.field);
  } catch (const runtime::RuntimeError& e) {
    found.push_back(e.file + ":" + std::to_string(e.line) + ": " + e.message);
  }
  return found;
}

std::vector<std::string> checker_faults(const std::filesystem::path& dir, const std::string& file) {
  Faults faults;
  check_course(dir, faults);
  std::vector<std::string> found;
  for (const Fault& f : faults.list) {
    if (f.file == file) found.push_back(f.text());
  }
  return found;
}

TEST(CourseCheck, ReportsWhatTheFormatsReaderFindsAtItsLine) {
  const Reading colours = reading(formats::read_colour_scheme, formats::colour_scheme_faults);
  const Reading machines = [](runtime::FileTable& files, int number) {
    std::vector<formats::MachineFields> list;
    formats::read_machine_list(files, number, list);
    return formats::machine_list_faults(list, files.line_number(number));
  };
  const Reading times = [](runtime::FileTable& files, int number) {
    std::vector<long> offered;
    return formats::test_table_faults(formats::read_test_table_file(files, number), offered);
  };
  const Reading index = [](runtime::FileTable& files, int number) {
    const auto entries = formats::read_index_fields(files, number);
    const int end = files.line_number(number);
    files.open_random(2, formats::kTutorialTextName, formats::kTextRecordLength);
    return formats::tutorial_index_faults(entries, formats::text_records(files, 2), end);
  };
  const Reading title = reading(formats::read_title_file, formats::title_file_faults);
  const Reading closing = [](runtime::FileTable& files, int number) {
    const auto lines = formats::read_text_lines(files, number);
    return formats::closing_lines_faults(lines, files.line_number(number));
  };
  const Reading setup = reading(formats::read_setup_text, formats::setup_text_faults);
  // The lesson driver reads each page group and decodes its three header lines.
  const Reading section = [](runtime::FileTable& files, int number) {
    formats::FormatFaults found;
    while (!files.at_end(number)) {
      const std::vector<runtime::Field> lines = formats::read_text_lines(files, number);
      if (lines.size() < 5) break;
      const formats::DecodedHeader header =
          formats::decode_header(lines[2].text, lines[3].text, lines[4].text);
      for (const formats::HeaderProblem& p : header.problems) {
        found.push_back({lines[p.line - 1].line, p.text});
      }
    }
    return found;
  };
  const Reading settings = [](runtime::FileTable& files, int number) {
    files.close(number);  // the reader opens the file itself
    return formats::settings_file_faults(formats::read_settings_file(files, number));
  };
  // Two formats are read whole rather than field by field: their rules take the file's bytes.
  auto bytes_of = [](runtime::FileTable& files, const std::string& name) {
    std::string why;
    return runtime::read_regular_file(files.directory() / name, why).value_or("");
  };
  const Reading info = [&](runtime::FileTable& files, int) {
    formats::FormatFault fault;
    if (formats::parse_course_info(bytes_of(files, formats::kCourseInfoFile), fault))
      return formats::FormatFaults{};
    return formats::FormatFaults{fault};
  };
  const Reading race = [&](runtime::FileTable& files, int) {
    const formats::RaceTextFile& rand1 = formats::kRaceTextFiles[0];
    return formats::race_text_faults(rand1, bytes_of(files, rand1.name));
  };
  const std::vector<Case> cases = {
      {"MACHINE.DAT", "(plain)\",1,1,2,1,3", "(plain)\",1,1,2", machines},  // a record cut short
      {"MACHINE.DAT", "2,\"MS-DOS", "1,\"MS-DOS", machines},                // a code given twice
      {"MACHINE.DAT", "3,\"Machine", "x,\"Machine", machines},              // not a number
      {"TIME1C.DAT", ",70,80\r\n", ",70\r\n", times},                       // the file ends early
      {"TIME1C.DAT", ",70,80\r\n", ",70,400\r\n", times},                   // past what is read
      {"TIME1C.DAT", ",70,80\r\n", ",70,100\r\n", times},                   // past what is shown
      {"TIME1C.DAT", "5,2000", "10,2000", times},                           // a speed given twice
      {"CTABLE1.DAT", ",31\r\n", "\r\n", colours},                          // ends before value 31
      {"CTABLE1.DAT", "7,14,15,", "7,14,16,", colours},                     // a foreground past 15
      {"CTABLE1.DAT", "7,14,15,", "7,14,x,", colours},                      // not a number
      {"CTABLE1.DAT", ",31\r\n", ",31\r\n1\r\n", colours},                  // data after value 31
      {"PWORDSTJ.DAT", "\"21\",", "\"2\",", index},               // a key that names no page
      {"PWORDSTJ.DAT", "\"24\",", "\" 4\",", index},              // a page given twice, one without
      {"PWORDSTJ.DAT", ",0\r\n\"24\"", ",0,1\r\n\"24\"", index},  // cut inside entry 24
      {"PWORDSTJ.DAT", "\"24\",", "\"24\",99", index},            // a line count past the box
      {"SRTKW.DAT", "\" V \"", "\"V\"", title},                   // a key label without its key
      {"SRTKW.DAT", "\" V \"", "\" V\"", title},                  // a key label of two characters
      {"SRTKW.DAT", "8\r\n", "16\r\n", title},                    // more items than the menu holds
      {"SRTKW.DAT", "\"Oops! \"", "\"Oops! Oops! Oops! Oops! Oops! \"", title},
      {"ENDKW.DAT", "\"Line 8 is the hint at the bottom.\"\r\n\"-\"\r\n", "",
       closing},  // too few lines
      {"ENDKW.DAT", "\" \"\r\n", "\"" + std::string(81, 'x') + "\"\r\n", closing},
      {"setup.dat", "22,5,", "22,12,", setup},  // prompt 1 too far right
      {"setup.dat", "19,2,", "19,x,", setup},   // not a number
      {"setup.dat", "3,8,", "0,8,", setup},     // a page ended early: the file then ends
      {"setup.dat", "6,3,\"Setup gets", "6,30,\"Setup gets", setup},  // off the screen
      {"lsnsec13.dat", "\"0700250313", "\"07002x0313", section},      // not a number
      {"lsnsec13.dat", "X999\r\n", "", section},                // two groups as one, past 30 lines
      {"LOGO1.DAT", " 0  1  0  4 ", " 0  1  0  5 ", settings},  // a value setup never writes
      {"LOGO1.DAT", " 0  1  0  4 ", " 0  1  0 ", settings},     // six values
      {"LOGO1.DAT", " 2 CTABLE1", " 6 CTABLE1", settings},      // no such machine type
      {"LOGO1.DAT", "CTABLE1.DAT", "CTABLE1", settings},        // no machine line
      {"course.txt", "title=", "title:", info},                 // not "key=value"
      {"course.txt", "name=everyday", "name=Every Day", info},
      {"RAND1", "a small boat", "a  small boat", race, 45},  // two blanks in a row
      {"RAND1", "a small boat", "a small boatx", race, 45},  // a record pushed along
      {"LTTEXT.DAT", "88", "  ", formats::item_file_faults, formats::kItemRecordLength},
      {"LTTEXT.DAT", "0604121", "0602121", formats::item_file_faults, formats::kItemRecordLength},
  };
  for (const Case& c : cases) {
    testkit::CourseDir course("check_reading", testkit::shipped_course());
    std::string bytes = course.read(c.file);
    const std::size_t at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
    course.write(c.file, bytes.replace(at, c.from.size(), c.to));
    const std::vector<std::string> read = reader_faults(course.path(), c);
    EXPECT_FALSE(read.empty()) << c.file << ": " << c.to << " reads without a fault";
    EXPECT_EQ(checker_faults(course.path(), c.file), read) << c.file << ": " << c.to;
  }
}

}  // namespace
}  // namespace kw::tools
