/*
 * Feeds lists of words to read_command_line and checks the result. read() builds an argv like the
 * one main gets; the tests then compare the action and the options' values, or the exact text of
 * the error. The messages are compared in English, so no translation may be in force.
 */
#include "hub/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kw::hub {
namespace {

CommandLine read(std::vector<std::string> words) {
  // Inserted before any pointer is taken, since the insertion moves the strings. getopt_long skips
  // this first word as the program's name.
  words.insert(words.begin(), "keywise");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // argv ends with a null pointer as in main, and argc leaves it out, hence the size less one.
  argv.push_back(nullptr);
  return read_command_line(static_cast<int>(argv.size()) - 1, argv.data());
}

TEST(CommandLine, ReadsEachFormOfTheOptions) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string> words;
    Action action;
    std::optional<std::string> course;
  };
  // Reading stops at --help, so the unknown option after it raises no error; a course may also
  // follow its command.
  const Case cases[] = {
      {{}, Action::kStart, std::nullopt},
      {{"--course", "home-row"}, Action::kStart, "home-row"},
      {{"--course=/tmp/my course"}, Action::kStart, "/tmp/my course"},
      {{"-h"}, Action::kHelp, std::nullopt},
      {{"--help", "--bogus"}, Action::kHelp, std::nullopt},
      {{"-V"}, Action::kVersion, std::nullopt},
      {{"--version"}, Action::kVersion, std::nullopt},
      {{"courses"}, Action::kCourses, std::nullopt},
      {{"courses", "--course", "code"}, Action::kCourses, "code"},
      {{"setup"}, Action::kSetup, std::nullopt},
      {{"practise", "--course", "code"}, Action::kPractise, "code"},
      {{"setup", "--course", "code"}, Action::kSetup, "code"},
  };
  for (const Case& c : cases) {
    const CommandLine line = read(c.words);
    const std::string words = testing::PrintToString(c.words);
    EXPECT_EQ(line.error, "") << words;
    EXPECT_EQ(line.action, c.action) << words;
    EXPECT_EQ(line.course, c.course) << words;
  }
}

TEST(CommandLine, TakesTheKeyboardLayout) {
  EXPECT_EQ(read({"--layout", "fr"}).layout, "fr");
  EXPECT_EQ(read({"--layout=dvorak", "--course", "code"}).layout, "dvorak");
  EXPECT_EQ(read({"layouts"}).action, CommandLine::Action::kLayouts);
  EXPECT_EQ(read({"--layout"}).error, "option '--layout' needs a value");
}

TEST(CommandLine, AFaultIsNamedInOneLine) {
  // An option can be well formed and still be refused: `--csv` has no command, and `--since` with
  // a good date stands beside `courses`.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--colour"}, "unknown option '--colour'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--course"}, "option '--course' needs a value"},
      {{"lessons"}, "unknown command 'lessons'"},
      {{"courses", "extra"}, "unexpected argument 'extra'"},
      {{"progress", "--since", "25.12.2026"}, "--since needs a date YYYY-MM-DD, not '25.12.2026'"},
      {{"--csv"}, "--csv and --since belong to the command 'progress'"},
      {{"courses", "--since=2026-12-01"}, "--csv and --since belong to the command 'progress'"},
  };
  for (const auto& [words, error] : cases) {
    EXPECT_EQ(read(words).error, error) << testing::PrintToString(words);
  }
}

TEST(CommandLine, ProgressTakesCsvAndADate) {
  // The second list puts --since before the command and --csv after it; both orders must give the
  // same result.
  for (const auto& words : {std::vector<std::string>{"progress", "--csv", "--since", "2026-12-01"},
                            std::vector<std::string>{"--since=2026-12-01", "progress", "--csv"}}) {
    const CommandLine line = read(words);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.action, CommandLine::Action::kProgress);
    EXPECT_TRUE(line.csv);
    EXPECT_EQ(line.since, "2026-12-01");
  }
  const CommandLine pages = read({"progress"});
  EXPECT_EQ(pages.action, CommandLine::Action::kProgress);
  EXPECT_FALSE(pages.csv);
  EXPECT_EQ(pages.since, "");
}

}  // namespace
}  // namespace kw::hub
