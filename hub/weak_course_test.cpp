// The races made for a learner's weak keys: the course written from a record of keys, its
// lines measured against the course's own, and the keys no longer due once typed well.

#include "hub/weak_course.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "hub/weak_lines.h"
#include "hub/word_lists.h"
#include "journal/key_record.h"
#include "keyboard/layout_files.h"
#include "runtime/handover.h"
#include "runtime/language.h"
#include "runtime/regular_file.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/scratch.h"
#include "tools/course_check.h"

namespace kw::hub {
namespace {

namespace fs = std::filesystem;

keyboard::Layout layout(const std::string& name) {
  return *keyboard::layout_named(keyboard::shipped_layouts(), name);
}

// The race lines of level `level` of the course in `dir`, in code page 437.
std::string level_text(const fs::path& dir, int level) {
  std::string fault;
  return runtime::read_regular_file(dir / ("RAND" + std::to_string(level)), fault).value_or("");
}

// The race lines of every level.
std::string race_text(const fs::path& dir) {
  return level_text(dir, 1) + level_text(dir, 2) + level_text(dir, 3);
}

// How often `c` stands among the characters that are not blanks.
double share_of(const std::string& text, char c) {
  const auto blanks = std::count(text.begin(), text.end(), ' ');
  return static_cast<double>(std::count(text.begin(), text.end(), c)) /
         static_cast<double>(static_cast<long>(text.size()) - blanks);
}

class WeakCourseTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove_all(state_); }
  void TearDown() override { fs::remove_all(state_); }

  // One race on day `day` of December 2026 in which each character of `ms` was due ten times,
  // never missed, a right key taking its ms.
  void race(int day, const std::map<std::string, long>& ms) {
    journal::KeysRecord record{.time = "2026-12-" + std::to_string(10 + day) + "T12:00:00+00:00",
                               .course = "home-row",
                               .keys = {}};
    for (const auto& [key, each] : ms)
      record.keys.push_back({.key = key, .due = 10, .missed = 0, .ms = 10 * each, .timed = 10});
    ASSERT_EQ(journal::append_keys_record(journal::keys_path(journal_), record), "");
  }

  std::int64_t day(int n) {
    return *journal::seconds_of("2026-12-" + std::to_string(10 + n) + "T13:00:00+00:00");
  }

  fs::path state_ = testkit::scratch_path("weak_course");
  fs::path journal_ = state_ / "journal.csv";
};

// A learner slow on f, j and ; (600 ms a key against the 333 ms of 30 words a minute) and quick
// on the other home keys: the lines made hold each of the three at least three times as often
// as the course's own lines, every level only the characters its own lines hold, and the
// course passes the check. Races typed fast and clean on those lines leave no key due.
TEST_F(WeakCourseTest, LinesFavourTheDueKeysUntilTheyAreTypedWell) {
  for (const char* base : {"home-row", "everyday", "code"}) {
    SCOPED_TRACE(base);
    fs::remove_all(state_);
    race(1, {{"a", 150},
             {"s", 150},
             {"d", 150},
             {"k", 150},
             {"l", 150},
             {"f", 600},
             {"j", 600},
             {";", 600}});
    const WeakKeys keys = weak_keys_of(journal_, day(1));
    ASSERT_EQ(keys.due.size(), 3u);
    std::string error;
    const auto course = write_weak_course({.base = testkit::built_course(base),
                                           .state_dir = state_,
                                           .dictionary = state_ / "no dictionary",
                                           .seed = 7,
                                           .now = day(1)},
                                          keys, layout("us"), error);
    ASSERT_TRUE(course) << error;
    EXPECT_EQ(course->name, std::string(base) + "-weak");
    // Practised again from inside it, the course extends the same base, not itself.
    EXPECT_EQ(base_course_of(course->directory, state_), fs::absolute(testkit::built_course(base)));
    EXPECT_EQ(base_course_of(testkit::built_course(base), state_), testkit::built_course(base));
    tools::Faults faults;
    tools::check_course(course->directory, faults);
    EXPECT_EQ(faults.errors(), 0u) << (faults.list.empty() ? "" : faults.list[0].text());

    const std::string own = race_text(testkit::built_course(base));
    const std::string made = race_text(course->directory);
    for (char c : {'f', 'j', ';'}) {
      EXPECT_GE(share_of(made, c), 3 * share_of(own, c)) << c;
    }
    for (int level = 1; level <= 3; ++level) {
      const std::string own_level = level_text(testkit::built_course(base), level);
      const std::string made_level = level_text(course->directory, level);
      EXPECT_EQ(made_level.find_first_not_of(own_level), std::string::npos) << "level " << level;
    }
    // Fast, clean races on the lines made: every character of them quick.
    std::map<std::string, long> quick;
    for (char c : made) {
      if (c != ' ') quick[std::string(1, c)] = 150;
    }
    race(2, quick);
    race(3, quick);
    EXPECT_TRUE(weak_keys_of(journal_, day(3)).due.empty());
  }
}

// A dead-key character counts as its two keys; a character the layout cannot type drills
// nothing. Codes are of code page 437: 130 é, 131 â, 136 ê.
TEST(WeakLines, ACharacterDrillsTheKeysThatTypeIt) {
  struct Case {
    unsigned char c;
    unsigned char due;
    const char* layout;
    bool drills;
  };
  const Case cases[] = {
      {'f', 'f', "us", true},  {'F', 'f', "us", false},
      {';', 'j', "us", false}, {136, 'e', "fr", true},  // dead ^ and e
      {'e', 136, "fr", true},  {131, 136, "fr", true},  // â and ê share the dead key
      {130, 'e', "fr", false},                          // é has a key of its own there
      {136, 'e', "us", false},                          // no ê on a US keyboard
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drills(c.c, c.due, layout(c.layout)), c.drills)
        << int{c.c} << " for " << int{c.due} << " on " << c.layout;
  }
}

TEST(WeakLines, AKeyTheLayoutLacksIsNeverAskedFor) {
  // "é" is due; the own lines have it, but a US keyboard cannot type it.
  const LineSource source{.own = {"un caf\x82 et du th\x82", "le lac est calme"},
                          .length = 45,
                          .words = {"\x82t\x82", "lac", "calme", "fable"},
                          .due = {'\x82', 'l'}};
  for (const char* name : {"us", "fr"}) {
    const std::vector<std::string> lines = weak_key_lines(source, layout(name), 1);
    ASSERT_EQ(lines.size(), 24u);
    const bool any_e = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find('\x82') != std::string::npos;
    });
    EXPECT_EQ(any_e, std::string(name) == "fr") << name;
    for (const std::string& line : lines) {
      EXPECT_NE(line.find('l'), std::string::npos) << name << ": " << line;
      EXPECT_LE(line.size(), 45u);
    }
  }
  // Nothing to drill: the own lines that the layout types.
  const std::vector<std::string> kept =
      weak_key_lines({.own = source.own, .length = 45, .words = {}, .due = {'q'}}, layout("us"), 1);
  EXPECT_EQ(kept, std::vector<std::string>(24, "le lac est calme"));
}

TEST(WeakLines, TheMenuAndTheWelcomePageSayWhatIsDueAndWhy) {
  const double target = 333.0;
  const std::int64_t now = 40 * 86'400;
  struct Case {
    journal::KeyFigures key;
    std::string reason;
  };
  const Case cases[] = {
      {{.key = "f", .due = 10, .speed_ms = 412, .last = now}, "slow: 412 ms a key"},
      {{.key = "q", .due = 10, .missed = 2, .speed_ms = 300, .miss_rate = 0.2, .last = now},
       "missed one time in 5"},
      {{.key = "x", .due = 10, .missed = 5, .speed_ms = 500, .miss_rate = 0.25, .last = now},
       "slow: 500 ms a key, missed one time in 4"},
      {{.key = "z", .due = 3, .missed = 3, .miss_rate = 1, .last = now}, "missed every time"},
      {{.key = "k", .due = 9, .speed_ms = 250, .best_ms = 200, .last = now - 20 * 86'400},
       "not typed for 20 days"},
  };
  for (const Case& c : cases) EXPECT_EQ(reason_of(c.key, target, now), c.reason) << c.key.key;
  WeakKeys keys;
  EXPECT_EQ(weak_keys_item(keys), "Practise my weak keys: no key due");
  keys.due.resize(1);
  EXPECT_EQ(weak_keys_item(keys), "Practise my weak keys: 1 key due");
  keys.due.resize(5);
  EXPECT_EQ(weak_keys_item(keys), "Practise my weak keys: 5 keys due");
}

// The welcome page and the title are written in the language spoken, the page in the PC's code
// page (130 é, 133 à, 135 ç), and the course builds and passes its check in each: every line
// of the page fits its row.
TEST_F(WeakCourseTest, TheWelcomePageIsInTheLanguageSpoken) {
  const fs::path catalogues = runtime::catalogue_directory(runtime::executable_directory());
  ASSERT_FALSE(catalogues.empty());
  struct Case {
    const char* languages;
    std::vector<std::string> page;
    std::string title;
  };
  const Case cases[] = {
      {"C",
       {"YOUR WEAK KEYS",
        "words of the course Le fran\x87"
        "ais,",
        "a   slow: 600 ms a key", "for 14 days and is slower"},
       "title=Weak keys: Le fran\u00e7ais"},
      {"fr",
       {"VOS TOUCHES FAIBLES",
        "mots du cours Le fran\x87"
        "ais, choisis",
        "a   lente : 600 ms par frappe", "Une touche est \x85 revoir", "depuis 14 jours et"},
       "title=Touches faibles : Le fran\u00e7ais"},
  };
  race(1, {{"e", 150}, {"s", 150}, {"a", 600}});
  const WeakKeys keys = weak_keys_of(journal_, day(1));
  for (const Case& c : cases) {
    runtime::speak(c.languages, catalogues);
    std::string error;
    const auto course = write_weak_course({.base = testkit::built_course("francais"),
                                           .state_dir = state_,
                                           .dictionary = state_ / "no dictionary",
                                           .seed = 7,
                                           .now = day(1)},
                                          keys, layout("fr"), error);
    runtime::speak("C", catalogues);
    ASSERT_TRUE(course) << c.languages << ": " << error;
    std::string fault;
    const std::string page =
        runtime::read_regular_file(course->directory / "lsnsec12.dat", fault).value_or(fault);
    for (const std::string& text : c.page)
      EXPECT_NE(page.find(text), std::string::npos) << c.languages << ": " << text << "\n" << page;
    const std::string info =
        runtime::read_regular_file(course->directory / "course.txt", fault).value_or(fault);
    EXPECT_NE(info.find(c.title), std::string::npos) << c.languages << ": " << info;
  }
}

TEST_F(WeakCourseTest, DamagedLinesOfTheRecordAreSkippedAndCounted) {
  race(1, {{"f", 600}});
  {
    std::ofstream out(journal::keys_path(journal_), std::ios::app);
    out << "2026-12-11T12:00:00+00:00,home-row,f,not a number,0,0,0\nnonsense\n";
  }
  const WeakKeys keys = weak_keys_of(journal_, day(1));
  EXPECT_EQ(keys.damaged, 2);
  ASSERT_EQ(keys.due.size(), 1u);
  EXPECT_EQ(keys.due[0].key, "f");
}

TEST_F(WeakCourseTest, TheTargetFollowsTheChaserOfTheLatestRace) {
  race(1, {{"f", 300}});  // on target at 30 words a minute, slow at 40 (250 ms)
  EXPECT_TRUE(weak_keys_of(journal_, day(1)).due.empty());
  std::ofstream(journal_) << "2026-12-11T12:00:00+00:00,home-row,1,40,finished,6,41,2,2.2,1098.2,"
                             "183.0,95.6,180,234,o\n";
  const WeakKeys keys = weak_keys_of(journal_, day(1));
  EXPECT_EQ(keys.target_wpm, 40);
  EXPECT_EQ(keys.due.size(), 1u);
}

// The course's language is the one whose list holds most of its words; a system dictionary adds
// its words only where most of ours are in it.
TEST_F(WeakCourseTest, WordsComeFromTheListOfTheCoursesLanguage) {
  EXPECT_EQ(language_of({"The cat sat by the door.", "We have a big red house"}).language, "en");
  EXPECT_EQ(language_of({"Le chat est sur la table.", "Il fait beau ce matin"}).language, "fr");
  const std::vector<std::string> ours = words_of(kShippedWords[0].text);
  fs::create_directories(state_);
  std::string english;
  for (const std::string& word : ours) english += word + "\n";
  std::ofstream(state_ / "english") << english << "zymurgy\nAachen\nx\nit's\n";
  std::ofstream(state_ / "french") << "maison\nchat\nzymurgy\n";
  const std::vector<std::string> added = dictionary_words(state_ / "english", ours);
  EXPECT_NE(std::find(added.begin(), added.end(), "zymurgy"), added.end());
  // Names, one letter and signs are no words for a race.
  for (const char* not_taken : {"Aachen", "x", "it's"}) {
    EXPECT_EQ(std::find(added.begin(), added.end(), not_taken), added.end()) << not_taken;
  }
  EXPECT_TRUE(dictionary_words(state_ / "french", ours).empty());
  EXPECT_TRUE(dictionary_words(state_ / "missing", ours).empty());
}

}  // namespace
}  // namespace kw::hub
