#include "hub/class_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hub/class_page.h"
#include "hub/class_table.h"
#include "keyboard/layout_files.h"
#include "runtime/handover.h"
#include "runtime/language.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/rig.h"
#include "tests/testkit/scratch.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const keyboard::Layout& us_layout() {
  static const keyboard::LayoutList shipped = keyboard::shipped_layouts();
  return *keyboard::layout_named(shipped, "us");
}

// The report of the fixture class (three learners, one damaged line, a pass mark in class.txt)
// on Thursday 14 January 2027.
ClassReport fixture_report(ReportOptions options = {}) {
  options.today = "2027-01-14";
  options.layout = us_layout();
  std::string error;
  const std::optional<ClassReport> report =
      read_class_report(testkit::source_dir() / "tests/fixtures/class", options, error);
  EXPECT_EQ(error, "");
  return report.value_or(ClassReport{});
}

// The first page of the table, drawn headless in the colours of the lesson fixture's scheme.
std::string screen_of(const ClassReport& report) {
  testkit::Rig rig{testkit::source_dir() / "tests/fixtures/lessons/course"};
  runtime::SharedBlock block;
  block.machine_type = 2;
  block.colour_file_name = "CTABLE1.DAT";
  HubScreen screen{rig.rt, block};
  draw_class_page(screen, report, 0);
  return rig.pc.screen().text();
}

TEST(ClassReport, TheFixtureClassAsAScreenAndAsCsv) {
  const ClassReport report = fixture_report();
  ASSERT_EQ(report.learners.size(), 3u);
  EXPECT_EQ(report.damaged, 2);  // one in a journal, one in a record of keys
  EXPECT_EQ(screen_of(report) + "\n",
            read_file(testkit::source_dir() / "tests/fixtures/class_report/screen.txt"))
      << screen_of(report);
  EXPECT_EQ(class_csv(report),
            read_file(testkit::source_dir() / "tests/fixtures/class_report/table.csv"));
}

// A learner's week by week figures, and the narrowing of the report to a date and a learner.
TEST(ClassReport, WeeksAndNarrowing) {
  const ClassReport whole = fixture_report();
  const LearnerFigures& anna = whole.learners[0];
  ASSERT_EQ(anna.weeks.size(), 2u);
  EXPECT_EQ(anna.weeks[0], (WeekFigures{"2027-01-04", 6, 577, 958}));
  EXPECT_EQ(anna.weeks[1].monday, "2027-01-11");
  EXPECT_EQ(anna.races_week, 8);
  EXPECT_EQ(anna.last_races.size(), static_cast<std::size_t>(kListedRaces));
  EXPECT_EQ(anna.last_races.back().time, "2027-01-14T10:23:00+01:00");

  ReportOptions options;
  options.since = "2027-01-11";
  const ClassReport since = fixture_report(options);
  EXPECT_EQ(since.learners[0].races, 8);
  EXPECT_EQ(since.learners[0].trend_10, std::nullopt);
  EXPECT_EQ(since.learners[1].races, 2);

  options.since.clear();
  options.learner = "ben";
  options.pass = PassMark{400, 900};
  const ClassReport ben = fixture_report(options);
  ASSERT_EQ(ben.learners.size(), 1u);
  EXPECT_EQ(ben.learners[0].name, "ben");
  EXPECT_EQ(ben.learners[0].passes, true);  // the pass mark given before class.txt's

  std::string error;
  options.learner = "dora";
  EXPECT_FALSE(read_class_report(testkit::source_dir() / "tests/fixtures/class", options, error));
  EXPECT_EQ(error, "no learner of " + (testkit::source_dir() / "tests/fixtures/class").string() +
                       " is named dora");
  EXPECT_EQ(monday_of("2027-01-10"), "2027-01-04");
  EXPECT_EQ(monday_of("2027-01-11"), "2027-01-11");
  EXPECT_EQ(monday_of("2024-03-03"), "2024-02-26");
}

// The variables that choose how numbers are written, unset while it lives: the pages then
// write them as the language spoken does.
class NoNumericLocale {
 public:
  NoNumericLocale() {
    for (auto& [name, value] : saved_) {
      if (const char* set = std::getenv(name)) value = set;
      unsetenv(name);
    }
  }
  ~NoNumericLocale() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
    }
  }
  NoNumericLocale(const NoNumericLocale&) = delete;
  NoNumericLocale& operator=(const NoNumericLocale&) = delete;

 private:
  std::pair<const char*, std::optional<std::string>> saved_[3] = {
      {"LC_ALL", {}}, {"LC_NUMERIC", {}}, {"LANG", {}}};
};

// The pages are in the language spoken, words of ours and decimal marks included; a learner
// with no race has empty cells, not gettext's header of the catalogue; the CSV file keeps its
// English words and the journal's numbers.
TEST(ClassReport, ThePagesSpeakTheLanguageAndTheCsvKeepsItsWords) {
  const NoNumericLocale numbers;
  const ClassReport report = fixture_report();
  const fs::path catalogues = runtime::catalogue_directory(runtime::executable_directory());
  ASSERT_FALSE(catalogues.empty());
  struct Case {
    const char* languages;
    std::vector<std::string> shown;   // on the HTML page
    std::vector<std::string> screen;  // on the page in the terminal
  };
  const Case cases[] = {
      {"C",
       {"<html lang=\"en\">", "<h1>Class report: class</h1>", "<th>Learner</th>", "<td>yes</td>",
        "<td>no</td>", "Report of 2027-01-14. Pass mark", "No race yet.",
        "2 damaged lines skipped (never guessed).", "<td class=\"text\">finished</td>",
        "<td>69.2</td>", "<td>+13.0</td>"},
       {"69.2  57.6  97.6 +13.0", "   yes"}},
      {"fr",
       {"<html lang=\"fr\">", "<h1>Rapport de la classe : class</h1>", "<th>Apprenant</th>",
        "<td>oui</td>", "<td>non</td>", "Rapport du 2027-01-14. Seuil de réussite",
        "Pas encore de course.", "2 lignes abîmées ignorées (jamais devinées).",
        "<td class=\"text\">terminée</td>", "<td>69,2</td>", "<td>+13,0</td>"},
       {"69,2  57,6  97,6 +13,0", "   oui"}},
  };
  for (const Case& c : cases) {
    runtime::speak(c.languages, catalogues);
    const std::string page = class_page(report, us_layout());
    const std::string csv = class_csv(report);
    const std::string screen = screen_of(report);
    runtime::speak("C", catalogues);
    for (const std::string& text : c.shown)
      EXPECT_NE(page.find(text), std::string::npos) << c.languages << ": " << text;
    for (const std::string& text : c.screen)
      EXPECT_NE(screen.find(text), std::string::npos) << c.languages << ": " << text << "\n"
                                                      << screen;
    EXPECT_EQ(page.find("Project-Id-Version"), std::string::npos) << c.languages;
    EXPECT_EQ(csv, read_file(testkit::source_dir() / "tests/fixtures/class_report/table.csv"))
        << c.languages;
  }
}

class ClassFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  const fs::path dir_ = testkit::scratch_path("class_folder");
};

// Whatever a learner's files hold comes out as text on the page, and the page asks for nothing
// from outside itself.
TEST_F(ClassFolder, ALearnersTextsAreTextOnThePage) {
  const std::string name = "<script>alert('hi')";  // a folder's name holds no slash
  fs::create_directories(dir_ / name);
  std::ofstream(dir_ / name / "journal.csv")
      << "2027-01-04T09:00:00+01:00,\"<b onmouseover='x'>&amp;\",1,30,finished,6,41,1,10.0,246.0,"
         "41.0,97.0,1,1,<\n";
  std::string error;
  ReportOptions options;
  options.today = "2027-01-14";
  options.layout = us_layout();
  const auto report = read_class_report(dir_, options, error);
  ASSERT_TRUE(report) << error;
  const std::string page = class_page(*report, us_layout());
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<b "), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(&#39;hi&#39;)"), std::string::npos);
  EXPECT_NE(page.find("&lt;b onmouseover=&#39;x&#39;&gt;&amp;amp;"), std::string::npos);
  for (const char* outside : {"src=", "url(", "@import", "http:", "https:", "<link", "<iframe"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  for (std::size_t at = page.find("href=\""); at != std::string::npos;
       at = page.find("href=\"", at + 1))
    EXPECT_EQ(page[at + 6], '#') << page.substr(at, 40);
}

// A learner whose journal cannot be read is named, and counted at the foot of the table.
TEST_F(ClassFolder, AJournalThatCannotBeReadIsNamed) {
  fs::create_directories(dir_ / "dan" / "journal.csv");
  std::string error;
  ReportOptions options;
  options.layout = us_layout();
  const auto report = read_class_report(dir_, options, error);
  ASSERT_TRUE(report) << error;
  ASSERT_EQ(report->learners.size(), 1u);
  EXPECT_EQ(report->learners[0].error,
            "cannot read " + (dir_ / "dan" / "journal.csv").string() + ": is a directory");
  EXPECT_NE(screen_of(*report).find("1 learner's files could not be read."), std::string::npos)
      << screen_of(*report);
}

TEST_F(ClassFolder, AClassFileItCannotTakeIsNamedWithItsLine) {
  std::ofstream(dir_ / "class.txt") << "# 4B\npass 25wpm,95%\npass 25\n";
  std::string error;
  EXPECT_FALSE(read_class_report(dir_, {}, error));
  EXPECT_EQ(error, (dir_ / "class.txt").string() +
                       ":3: a pass mark is a speed and an accuracy such as 25wpm,95%");
  std::ofstream(dir_ / "class.txt") << "pass 25wpm,95%\npass 30wpm,90%\n";
  EXPECT_EQ(read_class_report(dir_, {}, error)->pass, (PassMark{300, 900}));
  std::ofstream(dir_ / "class.txt") << "colour blue\n";
  EXPECT_FALSE(read_class_report(dir_, {}, error));
  EXPECT_EQ(error, (dir_ / "class.txt").string() + ":1: neither \"pass MARK\" nor a comment (#)");
}

}  // namespace
}  // namespace kw::hub
