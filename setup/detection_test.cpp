/*
 * Runs detect_machine on simulated machines and checks the fields it fills in. Each case gives the
 * machine as a settings string, a menu key if one is needed, and the expected state; the test body
 * writes a small list, builds the rig and compares. The list has two records with code 36, which
 * shows how duplicates are resolved.
 */
#include "setup/detection.h"

#include <gtest/gtest.h>

#include "tests/testkit/rig.h"
#include "tests/testkit/setup_run.h"

namespace kw::setup {
namespace {

// Written in lower case: the search opens it as "MACHINE.DAT", the menu as "machine.dat".
constexpr char kMachineList[] =
    "0,IBM PC,2,1,11,7,0\r\n"
    "255,Generic,3,1,2,2,0\r\n"
    "36,First of code 36,4,1,3,3,0\r\n"
    "36,Second of code 36,5,1,4,4,0\r\n"
    "60,Video services for text,3,1,5,5,0\r\n"
    "61,ANSI driver,4,1,5,5,0\r\n"
    "62,Own video service,5,1,5,5,0\r\n"
    "63,Display memory,2,1,6,6,0\r\n";

struct DetectionCase {
  const char* name;
  const char* machine;   // as in KEYWISE_MACHINE
  const char* menu_key;  // empty when the menu must not come up
  i16 oem_code;
  i16 machine_type;
  const char* colour_file_name;
  const char* test_table_name;
  i16 mono_display;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const DetectionCase& c, std::ostream* os) {
  *os << c.name;
}

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, FindsTheMachineRecordAndTheDisplay) {
  const DetectionCase& c = GetParam();
  setup_tests::Course course;
  // On a case-sensitive disk both spellings could exist side by side, and the search could then
  // read a different list from the menu.
  course.remove("MACHINE.DAT");
  course.write("machine.dat", kMachineList);
  std::string error;
  testkit::Rig rig(course.path(), platform::parse_machine_settings(c.machine, error).value());
  // The first character of an empty string is its terminating zero, so no key is queued then.
  if (*c.menu_key) rig.host.key_at(100, c.menu_key);
  runtime::Runtime& rt = rig.rt;
  // detect_machine only ever sets mono_display to 1, so the cases that expect 0 rely on its value
  // in a new SetupState.
  SetupState st;
  detect_machine(rt, st);

  const bool menu_shown = rig.host.console().find("Choose Your Machine >") != std::string::npos;
  EXPECT_EQ(menu_shown, *c.menu_key != 0);
  EXPECT_EQ(st.oem_code, c.oem_code);
  EXPECT_EQ(st.screen.machine_type, c.machine_type);
  EXPECT_EQ(st.colour_file_name, c.colour_file_name);
  EXPECT_EQ(st.test_table_name, c.test_table_name);
  EXPECT_EQ(st.screen.mono_display, c.mono_display);
}

// In SecondChosenFirstUsed code 99 is not listed, key 4 picks the second record with code 36, and
// the repeated search stops at the first, hence type 4 and tables 3. GenericStaysGeneric shows
// that model FD counts only with the IBM code. On a monochrome display type 2 gives 1, while types
// 3, 4 and 5 keep 0. The case names become test names, so they must be unique and hold no blanks
// or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Machines, Detection,
    ::testing::Values(
        DetectionCase{"OldDosAlwaysAsks", "dos=1.10", "2", 255, 3, "CTABLE2.DAT", "TIME2.DAT", 0},
        DetectionCase{"FirstOfTwoRecords", "oem=36", "", 36, 4, "CTABLE3.DAT", "TIME3.DAT", 0},
        DetectionCase{"SecondChosenFirstUsed", "oem=99", "4", 36, 4, "CTABLE3.DAT", "TIME3.DAT", 0},
        DetectionCase{"CompaqIsIbm", "oem=255,signature=COMPAQ", "", 0, 2, "CTABLE1.DAT",
                      "TIME1C.DAT", 0},
        DetectionCase{"GenericStaysGeneric", "oem=255,model=FD", "", 255, 3, "CTABLE2.DAT",
                      "TIME2.DAT", 0},
        DetectionCase{"IbmPcjr", "oem=0,model=FD", "", 0, 2, "CTABLE1.DAT", "TIME1B.DAT", 0},
        DetectionCase{"IbmAt", "oem=0,model=FC", "", 0, 2, "CTABLE1.DAT", "TIME1C.DAT", 0},
        DetectionCase{"IbmOtherModel", "oem=0,model=FF", "", 0, 2, "CTABLE1.DAT", "TIME7.DAT", 0},
        DetectionCase{"MonoIbm", "oem=0,display=mono", "", 0, 2, "CTABLE1.DAT", "TIME1C.DAT", 1},
        DetectionCase{"MonoDisplayMemory", "oem=63,display=mono", "", 63, 2, "CTABLE6.DAT",
                      "TIME6.DAT", 1},
        DetectionCase{"MonoVideoServices", "oem=60,display=mono", "", 60, 3, "CTABLE5.DAT",
                      "TIME5.DAT", 0},
        DetectionCase{"MonoAnsi", "oem=61,display=mono", "", 61, 4, "CTABLE5.DAT", "TIME5.DAT", 0},
        DetectionCase{"MonoOwnVideoService", "oem=62,display=mono", "", 62, 5, "CTABLE5.DAT",
                      "TIME5.DAT", 0}),
    [](const ::testing::TestParamInfo<DetectionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kw::setup
