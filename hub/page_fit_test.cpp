// Every page of the hub, in English and in each language of the build's catalogues, shown on
// the shipped French course: no text runs off its row or meets another (a translation runs
// longer than its English, French by a fifth).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hub/hub_menu.h"
#include "runtime/handover.h"
#include "runtime/language.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

fs::path source_dir() {
  const char* dir = std::getenv("KEYWISE_SOURCE_DIR");
  return dir ? dir : ".";
}

struct Page {
  const char* name;
  const char* keys;     // typed in the Keywise menu; the page is the one waiting for the next
  const char* journal;  // the journal shown: the fixture's, or none
};

constexpr Page kPages[] = {
    {"menu", "", "fixture"},
    {"settings", "v", "fixture"},
    {"about", "a", "fixture"},
    {"help", "h", "fixture"},
    {"course choice", "c", "fixture"},
    {"keyboard", "k", "fixture"},
    {"progress, speed", "p", "fixture"},
    {"progress, levels", "p+", "fixture"},
    {"progress, keys", "p++", "fixture"},
    {"progress, your keys", "p+++", "fixture"},
    {"progress, this course", "pc", "fixture"},
    {"progress, no races", "p", "none"},
    {"progress, levels of no races", "p+", "none"},
    {"progress, keys of no races", "p++", "none"},
    {"progress, your keys of no races", "p+++", "none"},
};

runtime::SharedBlock hub_block() {
  runtime::SharedBlock b;
  b.menu_choice = runtime::kHubMenu;
  b.machine_type = 2;
  b.speed_setting = 4;
  b.colour_file_name = "CTABLE1.DAT";
  b.test_table_name = "TIME1C.DAT";
  return b;
}

class PageFit : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    catalogues_ = runtime::catalogue_directory(runtime::executable_directory());
    ASSERT_FALSE(catalogues_.empty());
    config_ = testkit::scratch_path("page_fit_config");
    fs::create_directories(config_);
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    runtime::speak(GetParam(), catalogues_);
  }
  void TearDown() override {
    runtime::speak("C", catalogues_);
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(config_);
  }
  fs::path catalogues_;
  fs::path config_;
};

TEST_P(PageFit, EveryPageFitsItsRows) {
  const testkit::CourseDir course("page_fit_course",
                                  runtime::executable_directory() / ".." / "courses" / "francais");
  for (const Page& page : kPages) {
    const fs::path journal = std::string(page.journal) == "none"
                                 ? config_ / "no_journal.csv"
                                 : source_dir() / "tests/fixtures/journal/journal.csv";
    testkit::Rig rig(course.path());
    rig.host.type(page.keys);
    try {
      run_hub_menu(rig.rt, hub_block(), journal);
    } catch (const platform::ScriptEnded&) {
    }
    std::string faults;
    for (const std::string& notice : rig.rt.exit_notices()) faults += notice + "\n";
    EXPECT_EQ(faults, "") << page.name << ":\n" << rig.pc.screen().text();
  }
  testkit::Rig rig(course.path());
  try {
    show_logo(rig.rt, hub_block(), {"Keywise"});
  } catch (const platform::ScriptEnded&) {
  }
  EXPECT_TRUE(rig.rt.exit_notices().empty()) << rig.pc.screen().text();
}

// Each language of the catalogues shows its own texts, so the pages above were its pages.
TEST_P(PageFit, TheMenuSpeaksTheLanguage) {
  const testkit::CourseDir course("page_fit_course",
                                  runtime::executable_directory() / ".." / "courses" / "francais");
  testkit::Rig rig(course.path());
  try {
    run_hub_menu(rig.rt, hub_block(), config_ / "no_journal.csv");
  } catch (const platform::ScriptEnded&) {
  }
  const bool english = GetParam() == "C";
  EXPECT_EQ(rig.pc.screen().text().find("Your choice >") != std::string::npos, english)
      << rig.pc.screen().text();
}

INSTANTIATE_TEST_SUITE_P(Languages, PageFit, ::testing::Values("C", "fr"));

}  // namespace
}  // namespace kw::hub
