/*
 * Checks how the words of a `class` command are read, and the pass marks they may carry. The
 * helper `read` builds an argv as main would get it and hands it to read_class_command; the tests
 * then compare the fields, or the one line in `error`. Most cases stand in tables of input and
 * expected result, so a new case is one more row.
 */
#include "hub/class_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kw::hub {
namespace {

// The words after `keywise`, "class" first.
ClassCommand read(std::vector<std::string> words) {
  words.insert(words.begin(), "class");
  // The pointers lead into `words`, which must not change or go away until the call has returned.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // An argv ends with a null pointer that argc does not count, hence the 1 taken off below.
  argv.push_back(nullptr);
  return read_class_command(static_cast<int>(argv.size()) - 1, argv.data());
}

TEST(ClassCommand, ReadsJoinLeaveAndReport) {
  ClassCommand c = read({"join", "/srv/4b", "--name", "zoë"});
  EXPECT_EQ(c.error, "");
  EXPECT_EQ(c.action, ClassCommand::Action::kJoin);
  EXPECT_EQ(c.folder, "/srv/4b");
  EXPECT_EQ(c.name, "zoë");
  EXPECT_EQ(read({"leave"}).action, ClassCommand::Action::kLeave);
  // The folder stands between options here, and --html carries its value in the same word.
  c = read({"report", "--pass", "22.5wpm,97%", "4b", "--csv", "t.csv", "--html=t.html", "--since",
            "2027-01-04", "--learner", "ben"});
  EXPECT_EQ(c.error, "");
  EXPECT_EQ(c.action, ClassCommand::Action::kReport);
  EXPECT_EQ(c.folder, "4b");
  // Both parts are kept in tenths: 22.5 wpm is 225 and 97% is 970.
  EXPECT_EQ(c.pass, (PassMark{225, 970}));
  EXPECT_EQ(c.csv, "t.csv");
  EXPECT_EQ(c.html, "t.html");
  EXPECT_EQ(c.since, "2027-01-04");
  EXPECT_EQ(c.learner, "ben");
}

TEST(ClassCommand, AFaultIsNamedInOneLine) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "class needs join DIR, leave or report DIR"},
      {{"join"}, "class needs join DIR, leave or report DIR"},
      {{"leave", "4b"}, "class needs join DIR, leave or report DIR"},
      {{"report", "4b", "5c"}, "class needs join DIR, leave or report DIR"},
      {{"report", "4b", "--name", "x"}, "--name belongs to 'class join'"},
      {{"join", "4b", "--csv", "x"},
       "--pass, --csv, --html, --since and --learner belong to 'class report'"},
      {{"report", "4b", "--pass", "25"},
       "--pass: a pass mark is a speed and an accuracy such as 25wpm,95%"},
      {{"report", "4b", "--since", "2027-02-30"},
       "--since needs a date YYYY-MM-DD, not '2027-02-30'"},
      {{"report", "4b", "--html"}, "option '--html' needs a value"},
      {{"report", "4b", "--colour"}, "unknown option '--colour'"},
  };
  for (const auto& [words, error] : cases)
    EXPECT_EQ(read(words).error, error) << testing::PrintToString(words);
}

TEST(ClassCommand, PassMarksAreASpeedAndAnAccuracy) {
  // The ends of the ranges, 0 and 300 wpm, 0 and 100%, are accepted, and the next step above them
  // is refused. One decimal is the finest a mark can hold, so 25.25wpm fails.
  const std::pair<std::string, std::optional<PassMark>> cases[] = {
      {"25wpm,95%", PassMark{250, 950}}, {"22.5wpm,97.5%", PassMark{225, 975}},
      {"0wpm,100%", PassMark{0, 1000}},  {"300wpm,0%", PassMark{3000, 0}},
      {"301wpm,95%", std::nullopt},      {"25wpm,100.1%", std::nullopt},
      {"25wpm", std::nullopt},           {"25 wpm,95%", std::nullopt},
      {"25.25wpm,95%", std::nullopt},    {"-5wpm,95%", std::nullopt},
      {"wpm,%", std::nullopt},           {"25wpm,95%,", std::nullopt},
  };
  for (const auto& [text, mark] : cases) {
    std::string error;
    EXPECT_EQ(parse_pass_mark(text, error), mark) << text;
    if (mark) {
      // The text made from a mark must read back as the same mark.
      EXPECT_EQ(parse_pass_mark(pass_mark_text(*mark), error), mark) << text;
    }
  }
}

}  // namespace
}  // namespace kw::hub
