// Every page of the hub, in English and in each language of the build's catalogues, shown on
// the shipped French course: no text runs off its row or meets another (a translation runs
// longer than its English, French by a fifth).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hub/class_report.h"
#include "hub/class_table.h"
#include "hub/hub_menu.h"
#include "hub/hub_screen.h"
#include "keyboard/layout_files.h"
#include "runtime/handover.h"
#include "runtime/language.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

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
    {"weak keys", "w", "fixture"},
    {"join a class", "j", "fixture"},
    {"join a class, the name", "j/tmp\r", "fixture"},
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

// What the hub shows of `page` on a copy of the French course, and the notices it leaves.
struct Drawn {
  std::string screen;
  std::vector<std::string> notices;
};

Drawn draw(const Page& page, const fs::path& config) {
  const testkit::CourseDir course("page_fit_course",
                                  runtime::executable_directory() / ".." / "courses" / "francais");
  const fs::path journal = std::string(page.journal) == "none"
                               ? config / "no_journal.csv"
                               : testkit::source_dir() / "tests/fixtures/journal/journal.csv";
  testkit::Rig rig(course.path());
  rig.host.type(page.keys);
  try {
    run_hub_menu(rig.rt, hub_block(), journal);
  } catch (const platform::ScriptEnded&) {
  }
  return {rig.pc.screen().text(), rig.rt.exit_notices()};
}

TEST_P(PageFit, EveryPageFitsItsRows) {
  for (const Page& page : kPages) {
    const Drawn drawn = draw(page, config_);
    std::string faults;
    for (const std::string& notice : drawn.notices) faults += notice + "\n";
    EXPECT_EQ(faults, "") << page.name << ":\n" << drawn.screen;
  }
  const testkit::CourseDir course("page_fit_course",
                                  runtime::executable_directory() / ".." / "courses" / "francais");
  testkit::Rig rig(course.path());
  try {
    show_logo(rig.rt, hub_block(), {"Keywise"});
  } catch (const platform::ScriptEnded&) {
  }
  EXPECT_TRUE(rig.rt.exit_notices().empty()) << rig.pc.screen().text();
}

// A character of a translation that the PC's code page lacks shows as "?": a page shows no
// more of them in a language than in English.
TEST_P(PageFit, EveryCharacterHasItsGlyph) {
  for (const Page& page : kPages) {
    const std::string shown = draw(page, config_).screen;
    runtime::speak("C", catalogues_);
    const std::string english = draw(page, config_).screen;
    runtime::speak(GetParam(), catalogues_);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '?'),
              std::count(english.begin(), english.end(), '?'))
        << page.name << ":\n"
        << shown;
  }
}

// The teacher's report of the fixture class (three learners, a damaged line, a pass mark),
// and of a class of none without a pass mark, fits as the hub's pages do.
TEST_P(PageFit, TheClassReportFitsItsRows) {
  const keyboard::LayoutList shipped = keyboard::shipped_layouts();
  ReportOptions options;
  options.today = "2027-01-14";
  options.since = "2027-01-01";
  options.layout = *keyboard::layout_named(shipped, "us");
  std::string error;
  const std::optional<ClassReport> fixture =
      read_class_report(testkit::source_dir() / "tests/fixtures/class", options, error);
  ASSERT_TRUE(fixture) << error;
  ClassReport empty;
  empty.folder = "/srv/class-4b";
  for (const ClassReport& report : {*fixture, empty}) {
    testkit::Rig rig{testkit::source_dir() / "tests/fixtures/lessons/course"};
    HubScreen screen{rig.rt, hub_block()};
    draw_class_page(screen, report, 0);
    const std::string shown = rig.pc.screen().text();
    std::string faults;
    for (const std::string& notice : rig.rt.exit_notices()) faults += notice + "\n";
    EXPECT_EQ(faults, "") << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '?'), 0) << shown;
  }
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
