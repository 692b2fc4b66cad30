// Every data file of the shipped course missing, empty, or cut short after each of its records
// (each line and field of a sequential file, each record of a random-access file and once
// inside one):
// the program that reads it never crashes or hangs, and either reports the fault clearly,
// naming the file (and a line of it, where it gives one), or, where the format allows a shorter
// file, runs the same walk to the same end as with the whole course.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/pc.h"
#include "practice/program/practice.h"
#include "runtime/program.h"
#include "runtime/text.h"
#include "setup/setup_flow.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"
#include "tests/testkit/rig.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Which program runs, and the walk it takes through the course.
enum class Program {
  kLessons,   ///< `practice`: the lessons with a race ended by Ctrl-N, the results, then Quit
  kTutorial,  ///< `practice`: the tutorial from page 1 to 24, then Ctrl-D back to the hub
  kSetup,     ///< `setup`: the opening pages, the colour test, the questions, the save, the end
};
enum class Cuts {
  kAllFail,  ///< the program needs all of the file: every cut is reported
  kSomeRun,  ///< a shorter file may be a good one: a cut runs on or is reported
};

struct DataFile {
  const char* name;
  Program program;
  Cuts cuts;
  bool empty_runs;        ///< an empty file is a good one
  int record_length = 0;  ///< 0 for a sequential file
};

void PrintTo(const DataFile& f, std::ostream* os) {
  *os << f.name;
}

struct Walk {
  i16 menu_choice;  // what the hub asks `practice` for
  const char* keys;
  std::int64_t gap_ms;  // long enough for each page to be drawn before its key comes
};

Walk walk_of(Program program) {
  switch (program) {
    case Program::kLessons:
      return {7,
              "\r1a\r\rt\x0e"
              "EQ",
              5000};
    case Program::kTutorial:
      return {8, "++++++++++++++++++++++++\x04", 300};
    case Program::kSetup:
      break;
  }
  return {0, "aa1xxx1xx", 6000};  // setup's pause discards keys that come sooner
}

const DataFile kFiles[] = {
    {"SRTKW.DAT", Program::kLessons, Cuts::kAllFail, false},
    {"ENDKW.DAT", Program::kTutorial, Cuts::kSomeRun, true},
    {"CTABLE1.DAT", Program::kLessons, Cuts::kAllFail, false},
    {"TIME1C.DAT", Program::kLessons, Cuts::kAllFail, false},
    {"lsnsec12.dat", Program::kLessons, Cuts::kSomeRun, false},
    {"lsnsec13.dat", Program::kLessons, Cuts::kSomeRun, false},
    {"lsnsec14.dat", Program::kLessons, Cuts::kSomeRun, false},
    {"RAND1", Program::kLessons, Cuts::kAllFail, false, 45},
    {"PWORDSTJ.DAT", Program::kTutorial, Cuts::kSomeRun, true},
    {"TTEXT.DAT", Program::kTutorial, Cuts::kSomeRun, false, 256},
    {"LTTEXT.DAT", Program::kTutorial, Cuts::kSomeRun, true, 30},
    {"MACHINE.DAT", Program::kSetup, Cuts::kSomeRun, false},
    {"setup.dat", Program::kSetup, Cuts::kAllFail, false},
    {"LOGO1.DAT", Program::kSetup, Cuts::kSomeRun, false},
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Where a file may be cut: after each line end and comma (each field) of a sequential file, or
// after each record of a random-access file and inside its last one.
std::vector<std::size_t> cut_points(const std::string& bytes, int record_length) {
  std::vector<std::size_t> cuts;
  if (record_length > 0) {
    for (std::size_t at = record_length; at < bytes.size(); at += record_length) cuts.push_back(at);
    cuts.push_back(bytes.size() - record_length / 2);
    return cuts;
  }
  for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
    if (bytes[at] == '\n' || bytes[at] == ',') cuts.push_back(at + 1);
  }
  return cuts;
}

// How a run ended, in a form two runs compare by.
struct Ending {
  int status = 0;
  std::string next_program;
  std::string report;
  bool waiting = false;  ///< the walk ran out while the program waited for a key
};

Ending run(Program program, const fs::path& dir) {
  const Walk walk = walk_of(program);
  testkit::Rig rig(dir);
  rig.host.type(walk.keys, walk.gap_ms);
  rig.host.set_time_limit(4 * 3600 * 1000);  // hours of machine time: a program that never ends
  runtime::Runtime& rt = rig.rt;
  const runtime::SharedBlock block =
      testkit::hub_block({.menu_choice = walk.menu_choice, .machine_type = 2});
  Ending ending;
  const runtime::RunOutcome outcome =
      runtime::run_program(program == Program::kSetup ? "setup" : "practice", [&] {
        try {
          if (program == Program::kSetup) {
            setup::run_setup(rt);
          } else {
            practice::run_practice(rt, block);
          }
        } catch (const platform::ScriptEnded& ended) {
          EXPECT_FALSE(ended.time_limit) << "the program did not end in hours of machine time";
          ending.waiting = true;
        }
      });
  ending.status = outcome.status;
  ending.next_program = outcome.next_program;
  ending.report = outcome.error_report;
  return ending;
}

// "practice: error 62 (input past end): SRTKW.DAT:12: no field left to read", or for setup its
// system problem line and then that report.
void expect_clear_report(const Ending& e, const DataFile& f, const std::string& bytes) {
  EXPECT_EQ(e.status, 1);
  const std::string name = runtime::lower_case(f.name);
  const std::string report = runtime::lower_case(e.report);
  const std::string program = f.program == Program::kSetup ? "setup: error " : "practice: error ";
  if (f.program == Program::kSetup) {
    EXPECT_TRUE(e.report.starts_with("SYSTEM PROBLEM BASICA # ")) << e.report;
  }
  const std::size_t at = report.find(program);
  ASSERT_NE(at, std::string::npos) << e.report;
  const std::size_t named = report.find("): " + name, at);
  ASSERT_NE(named, std::string::npos) << "the report does not name " << f.name << ": " << e.report;
  const std::string rest = report.substr(named + 3 + name.size());
  if (rest.starts_with(":") && f.record_length == 0) {
    const int line = std::atoi(rest.c_str() + 1);
    int lines = 1;
    for (char c : bytes) lines += c == '\n';
    EXPECT_LE(line, lines) << "the report names a line beyond the file: " << e.report;
  }
}

class CourseFileFault : public ::testing::TestWithParam<DataFile> {};

TEST_P(CourseFileFault, IsReportedClearlyOrRunsOn) {
  const DataFile& f = GetParam();
  const testkit::CourseDir course("cuts", testkit::shipped_course());
  const std::string whole = read_file(course.path() / f.name);
  ASSERT_FALSE(whole.empty()) << "the shipped course has no " << f.name;
  const Ending full = run(f.program, course.path());
  ASSERT_EQ(full.report, "") << "the shipped course does not run its walk";

  fs::remove(course.path() / f.name);
  expect_clear_report(run(f.program, course.path()), f, "");

  std::vector<std::size_t> cuts = cut_points(whole, f.record_length);
  cuts.insert(cuts.begin(), 0);
  for (const std::size_t cut : cuts) {
    SCOPED_TRACE(std::string(f.name) + " cut to " + std::to_string(cut) + " of " +
                 std::to_string(whole.size()) + " bytes");
    const std::string bytes = whole.substr(0, cut);
    std::ofstream(course.path() / f.name, std::ios::binary | std::ios::trunc) << bytes;
    const Ending cut_run = run(f.program, course.path());
    const bool may_run = cut == 0 ? f.empty_runs : f.cuts == Cuts::kSomeRun;
    if (may_run && cut_run.report.empty()) {
      EXPECT_EQ(cut_run.status, full.status);
      EXPECT_EQ(cut_run.next_program, full.next_program);
      continue;
    }
    expect_clear_report(cut_run, f, bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedCourse, CourseFileFault, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<DataFile>& info) {
                           std::string name;
                           for (char c : std::string(info.param.name)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace kw
