#include "hub/settings_page.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "hub/hub_menu.h"
#include "runtime/program.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"

namespace kw::hub {
namespace {

constexpr char kSettings[] =
    " 0  1  1  7  0  2  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n  Keywise\r\n";

class SettingsPage : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("LOGO1.DAT", kSettings); }
  std::string settings() const { return dir_.read("LOGO1.DAT"); }
  testkit::CourseDir dir_{"settings_page"};
};

TEST_F(SettingsPage, TheReportFlagSwitchesInTheSettingsFileAlone) {
  runtime::FileTable files(dir_.path());
  EXPECT_EQ(switch_report_flag(files), 1);
  EXPECT_EQ(settings(), " 0  1  1  7  1  2  0 \r\n 2 CTABLE1.DATTIME1C.DAT 0 \r\n  Keywise\r\n");
  EXPECT_EQ(switch_report_flag(files), 0);
  EXPECT_EQ(settings(), kSettings);
  // A disk that fills while the new file is saved: error 61, and the old file whole.
  runtime::FileTable full(dir_.path());
  full.arm_write_fault({2, ENOSPC, 0});
  try {
    switch_report_flag(full);
    ADD_FAILURE() << "a failed save was not reported";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.number, 61) << e.report("keywise");
  }
  EXPECT_EQ(settings(), kSettings);
  dir_.remove("LOGO1.DAT");
  try {
    switch_report_flag(files);
    ADD_FAILURE() << "a missing settings file was switched";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.file, "LOGO1.DAT");
  }
}

// The hub menu run from the settings page with `keys`.
runtime::RunOutcome settings_then(testkit::Rig& rig, const std::filesystem::path& dir,
                                  std::string_view keys) {
  runtime::Runtime rt(rig.pc, dir);
  runtime::SharedBlock block;
  block.menu_choice = runtime::kShowSettings;
  block.machine_type = 2;
  rig.host.type(keys);
  return runtime::run_program("keywise", [&] {
    try {
      run_hub_menu(rt, block, dir / "journal.csv");
    } catch (const platform::ScriptEnded&) {
    }
  });
}

TEST_F(SettingsPage, WOnTheSettingsPageSwitchesItForTheNextRaces) {
  testkit::Rig shown;
  settings_then(shown, dir_.path(), "w");
  const std::string screen = shown.pc.screen().text();
  EXPECT_NE(screen.find("Words a minute on the results screen: on"), std::string::npos) << screen;
  EXPECT_EQ(settings().substr(0, 21), " 0  1  1  7  1  2  0 ");
  testkit::Rig lessons;  // switched off again, then on, and the lessons start with it on
  const runtime::RunOutcome outcome = settings_then(lessons, dir_.path(), "wwxl");
  EXPECT_EQ(outcome.next_program, "practice");
  EXPECT_EQ(outcome.block.report_flag, 1);
  EXPECT_EQ(settings().substr(0, 21), " 0  1  1  7  1  2  0 ");
}

}  // namespace
}  // namespace kw::hub
