// The course tool on sources: faults named at the source line, the rules a course declares,
// courses that extend a base, and the directory it builds into.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/testkit/scratch.h"
#include "tests/testkit/unprivileged.h"

namespace kw::tools {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// A copy of the everyday course's sources beside which other courses are written.
class Sources : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testkit::scratch_path("kwcourse_sources");
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(fs::path(std::getenv("KEYWISE_SOURCE_DIR")) / "course/src/everyday",
             root_ / "everyday");
  }
  void TearDown() override { fs::remove_all(root_); }

  /// Replaces the first `from` in the source `file` of the course `course` by `to`.
  void edit(const std::string& course, const std::string& file, const std::string& from,
            const std::string& to) {
    std::string text = read_file(root_ / course / file);
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write(course, file, text.replace(at, from.size(), to));
  }
  void write(const std::string& course, const std::string& file, const std::string& text) {
    fs::create_directories(root_ / course);
    std::ofstream(root_ / course / file, std::ios::binary | std::ios::trunc) << text;
  }
  /// What the last run printed on standard output.
  std::string printed() const { return read_file(root_ / "printed.txt"); }
  /// Runs kwcourse with `args` in the root directory: its status and its report's lines.
  std::pair<int, std::vector<std::string>> kwcourse(const std::string& args) {
    fs::path out = root_ / "report.txt";
    std::string command = "cd " + root_.string() + " && " + KWCOURSE_PATH + " " + args + " 2> " +
                          out.string() + " > " + (root_ / "printed.txt").string();
    int status = std::system(command.c_str());
    std::vector<std::string> lines;
    std::istringstream report(read_file(out));
    for (std::string line; std::getline(report, line);) lines.push_back(line);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, lines};
  }

  /// Runs kwcourse with `args` in the root directory as an ordinary user, from a copy that
  /// user can reach whatever the build directory allows (see `testkit::run_unprivileged`): what
  /// it printed on both outputs, then "status N". Nothing, with `why_not`, when no such user can.
  std::optional<std::string> kwcourse_unprivileged(const std::string& args, std::string& why_not) {
    const fs::path tool = root_ / "kwcourse";
    if (!fs::exists(tool)) fs::copy_file(KWCOURSE_PATH, tool);
    testkit::hand_to_check_user(root_);
    return testkit::run_unprivileged(
        [&] {
          const std::string command = "cd " + root_.string() + " && " + tool.string() + " " + args +
                                      " 2>&1; echo status $?";
          std::string text;
          if (FILE* out = ::popen(command.c_str(), "r")) {
            char buffer[512];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) {
              text.append(buffer, n);
            }
            ::pclose(out);
          }
          return text;
        },
        why_not);
  }

  fs::path root_;
};

TEST_F(Sources, EachFaultIsNamedAtItsSourceLine) {
  struct Case {
    std::string file, from, to, fault;
  };
  // Faults the builder cannot see and the check of the built files finds (the test tables,
  // three files of one source, name it once; the last, a rule of the wall page left standing
  // beside the race).
  const std::vector<Case> cases = {
      {"race1.txt", "line: a small boat", "line: a  small boat",
       "everyday/race1.txt:5: line has two blanks in a row"},
      {"race2.txt", "line: Every word you type well makes the next easier.\n", "",
       "everyday/race2.txt:25: has 23 lines, the race draws from 24"},
      {"lsnsec12.txt", "line: row=21 col=10 |", "line: row=30 col=10 |",
       "everyday/lsnsec12.txt:45: text line 16 at row 30, column 10 is off the 80 by 25 screen"},
      {"tutorial.txt", "item: row=7 col=4 |", "item: row=22 col=4 |",
       "everyday/tutorial.txt:62: item of page 3 at row 22, column 4 leaves the left box "
       "(rows 5-20, columns 3-25)"},
      {"timing.txt", "offer: 10 15", "offer: 11 15",
       "everyday/timing.txt:25: offered speed A 11 is not in the table"},
      {"lsnsec14.txt", "line: row=16 col=21 blanks=59 |\n", "",
       "everyday/lsnsec14.txt:26: text line 13 stays beside the race: page 6 writes nothing "
       "over row 16, column 25"},
  };
  for (const Case& c : cases) {
    std::string original = read_file(root_ / "everyday" / c.file);
    edit("everyday", c.file, c.from, c.to);
    EXPECT_EQ(kwcourse("check everyday"), std::pair(1, std::vector<std::string>{c.fault}));
    EXPECT_EQ(kwcourse("build everyday out"), std::pair(1, std::vector<std::string>{c.fault}));
    EXPECT_FALSE(fs::exists(root_ / "out")) << "a course with an error is not written";
    write("everyday", c.file, original);
  }
  EXPECT_EQ(kwcourse("check everyday"), std::pair(0, std::vector<std::string>{}));
}

TEST_F(Sources, ADirectoryThatHoldsNoCourseIsOneLine) {
  fs::create_directories(root_ / "empty");
  EXPECT_EQ(kwcourse("check missing"),
            std::pair(1, std::vector<std::string>{"missing: is not a directory"}));
  EXPECT_EQ(kwcourse("build missing out"),
            std::pair(1, std::vector<std::string>{"missing: is not a directory"}));
  EXPECT_EQ(kwcourse("check empty"),
            std::pair(1, std::vector<std::string>{
                             "empty: holds no course: neither the sources of one (course.txt) "
                             "nor a built one (LOGO1.DAT)"}));
}

// A wrong command line says first what was wrong with it, then how the tool is used.
TEST_F(Sources, AWrongCommandLineSaysWhatWasWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "kwcourse: say what to do: build, check or new"},
      {"check", "kwcourse: wrong arguments for 'check'"},
      {"new everyday base", "kwcourse: wrong arguments for 'new'"},
      {"chek everyday", "kwcourse: unknown command 'chek'"},
  };
  for (const auto& [args, first] : cases) {
    const auto [status, lines] = kwcourse(args);
    EXPECT_EQ(status, 2) << args;
    ASSERT_GE(lines.size(), 2u) << args;
    EXPECT_EQ(lines[0], first) << args;
    EXPECT_TRUE(lines[1].starts_with("usage: kwcourse build")) << args;
  }
}

// A fault quotes what a source holds: its control characters are written out, so a course's
// file sends the terminal no escape of its own (here a window title and a bell).
TEST_F(Sources, AFaultQuotesNoControlCharacterToTheTerminal) {
  edit("everyday", "course.txt", "title: ", "bad\x1B]0;taken\x07key: 1\ntitle: ");
  const auto [status, lines] = kwcourse("check everyday");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(lines, std::vector<std::string>{
                       "everyday/course.txt:5: unknown key \"bad\\x1B]0;taken\\x07key:\""});
}

// A directory that may not be read cannot be told to hold no course: it is named with the cause.
TEST_F(Sources, ADirectoryThatCannotBeReadSaysSo) {
  fs::create_directories(root_ / "closed");
  testkit::hand_to_check_user(root_ / "closed");
  fs::permissions(root_ / "closed", fs::perms::none);
  std::string why_not;
  const auto report = kwcourse_unprivileged("check " + (root_ / "closed").string(), why_not);
  if (!report) GTEST_SKIP() << why_not;
  EXPECT_EQ(*report,
            (root_ / "closed").string() + ": cannot be read: Permission denied\nstatus 1\n");
}

// A source that is no plain file, or a link that leads back to itself, is one fault of that
// file: never waited on, and nothing it then lacks is reported as well.
TEST_F(Sources, ASourceThatIsNoPlainFileIsOneFault) {
  const fs::path fifo = root_ / "everyday/menu.txt";
  fs::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Should the check wait for a writer, this one ends the wait, and the faults show it.
  std::thread writer([&] {
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  });
  fs::remove(root_ / "everyday/tutorial.txt");
  fs::create_symlink("tutorial.txt", root_ / "everyday/tutorial.txt");
  EXPECT_EQ(kwcourse("check everyday"),
            std::pair(1, std::vector<std::string>{
                             "everyday/menu.txt: is not a plain file",
                             "everyday/tutorial.txt: cannot be read: Too many levels of symbolic "
                             "links"}));
  writer.join();
}

TEST_F(Sources, ALevelKeepsToTheCharactersItAllows) {
  edit("everyday", "race1.txt", "line: jack likes", "line: Jack likes");
  EXPECT_EQ(
      kwcourse("check everyday"),
      std::pair(1, std::vector<std::string>{
                       "everyday/race1.txt:6: line holds \"J\", which level 1 does not allow"}));
  edit("everyday", "race1.txt", "line: Jack likes", "line: jack likes");
  edit("everyday", "race1.txt", "allow: a-z", "allow: z-a");
  EXPECT_EQ(kwcourse("check everyday").second.front(),
            "everyday/race1.txt:4: range \"z-a\" runs backwards");
  edit("everyday", "race1.txt", "allow: z-a", "allow: a-z\nallow: asdf");
  EXPECT_EQ(kwcourse("check everyday").second,
            std::vector<std::string>{"everyday/race1.txt:5: \"allow:\" is given twice"});
}

TEST_F(Sources, WarningsDoNotFail) {
  struct Case {
    std::string file, from, to, warning;
  };
  const std::vector<Case> cases = {
      {"race3.txt", "7 tools.\n", "7 tools.\nline: one line too many\n",
       "everyday/race3.txt:27: warning: line 25 is never chosen: the race draws from the first "
       "24 lines"},
      {"tutorial.txt", "text: Welcome to the word processing tutorial. These",
       "text: Welcome to the word processing tutorial. Thesexx",
       "everyday/tutorial.txt:15: warning: line 1 has 48 characters and touches the right "
       "border of the box"},
      {"tutorial.txt", "item: row=7 col=4 | ^ the status line",
       "item: row=7 col=3 | ^ the status line",
       "everyday/tutorial.txt:62: warning: item of page 3 at row 7, column 3 touches the border "
       "of the left box (columns 4-24 keep clear of it)"},
  };
  for (const Case& c : cases) {
    std::string original = read_file(root_ / "everyday" / c.file);
    edit("everyday", c.file, c.from, c.to);
    EXPECT_EQ(kwcourse("check everyday"), std::pair(0, std::vector<std::string>{c.warning}));
    EXPECT_EQ(kwcourse("build everyday out"), std::pair(0, std::vector<std::string>{c.warning}));
    write("everyday", c.file, original);
  }
  // A built course names the record.
  ASSERT_EQ(kwcourse("build everyday out").first, 0);
  EXPECT_EQ(fs::file_size(root_ / "out/RAND3"), 24u * 56u);
  std::ofstream(root_ / "out/RAND3", std::ios::app) << std::string(56, 'x');
  EXPECT_EQ(kwcourse("check out"),
            std::pair(0, std::vector<std::string>{"RAND3:25: warning: line 25 is never chosen: "
                                                  "the race draws from the first 24 lines"}));
}

TEST_F(Sources, ABuildKeepsTheSettingsAlreadyInItsOutput) {
  ASSERT_EQ(kwcourse("build everyday out").first, 0);
  ASSERT_EQ(kwcourse("build everyday out").first, 0);
  EXPECT_EQ(printed(), "") << "the course's own first settings need no note";
  const std::string built = read_file(root_ / "out/LOGO1.DAT");
  const std::string learners = " 2  0  1  7  1  2  0 \r\n" + built.substr(built.find('\n') + 1);
  std::ofstream(root_ / "out/LOGO1.DAT", std::ios::binary | std::ios::trunc) << learners;
  edit("everyday", "race1.txt", "a small boat", "a small ship");
  ASSERT_EQ(kwcourse("build everyday out").first, 0);
  EXPECT_EQ(read_file(root_ / "out/LOGO1.DAT"), learners);
  EXPECT_EQ(printed(),
            "kept out/LOGO1.DAT: it holds a learner's settings (remove it for the course's "
            "first)\n");
  EXPECT_NE(read_file(root_ / "out/RAND1").find("a small ship"), std::string::npos);
}

// Links planted in the output are replaced by the built files: what they lead to is neither
// written nor made, and a link in the settings file's place is no learner's settings. The
// author builds as an ordinary user.
TEST_F(Sources, ABuildReplacesLinksInItsOutputNeverWritingThroughThem) {
  ASSERT_EQ(kwcourse("build everyday fresh").first, 0);
  fs::create_directories(root_ / "outside");
  std::ofstream(root_ / "outside/victim") << "precious\n";
  fs::create_directories(root_ / "out");
  fs::create_symlink(root_ / "outside/victim", root_ / "out/CTABLE1.DAT");
  fs::create_symlink(root_ / "outside/settings", root_ / "out/LOGO1.DAT");  // lead nowhere
  fs::create_symlink(root_ / "outside/text", root_ / "out/TTEXT.DAT");
  std::string why_not;
  const auto report = kwcourse_unprivileged("build everyday out", why_not);
  if (!report) GTEST_SKIP() << why_not;
  EXPECT_EQ(*report, "status 0\n");
  for (const char* name : {"CTABLE1.DAT", "LOGO1.DAT", "TTEXT.DAT"}) {
    EXPECT_FALSE(fs::is_symlink(root_ / "out" / name)) << name;
    EXPECT_EQ(read_file(root_ / "out" / name), read_file(root_ / "fresh" / name)) << name;
  }
  std::vector<std::string> outside;
  for (const auto& entry : fs::directory_iterator(root_ / "outside"))
    outside.push_back(entry.path().filename().string());
  EXPECT_EQ(outside, std::vector<std::string>{"victim"});
  EXPECT_EQ(read_file(root_ / "outside/victim"), "precious\n");
}

// A FIFO or a directory in the settings file's place is a fault of the build, neither read nor
// kept as a learner's settings; and a build that fails replaces no file of the old course.
TEST_F(Sources, ASettingsFileThatIsNoPlainFileIsAFaultOfTheBuild) {
  ASSERT_EQ(kwcourse("build everyday out").first, 0);
  const std::string old_race = read_file(root_ / "out/RAND1");
  edit("everyday", "race1.txt", "a small boat", "a small ship");
  fs::remove(root_ / "out/LOGO1.DAT");
  ASSERT_EQ(::mkfifo((root_ / "out/LOGO1.DAT").c_str(), 0600), 0);
  EXPECT_EQ(kwcourse("build everyday out"),
            std::pair(1, std::vector<std::string>{
                             "out/LOGO1.DAT: cannot be written: is not a regular file"}));
  EXPECT_EQ(printed(), "");
  fs::remove(root_ / "out/LOGO1.DAT");
  fs::create_directories(root_ / "out/LOGO1.DAT");
  EXPECT_EQ(
      kwcourse("build everyday out"),
      std::pair(1, std::vector<std::string>{"out/LOGO1.DAT: cannot be written: is a directory"}));
  EXPECT_EQ(read_file(root_ / "out/RAND1"), old_race) << "a failed build replaces no file";
  for (const auto& entry : fs::directory_iterator(root_ / "out"))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".kw-")) << entry.path();
}

TEST_F(Sources, ACourseThatExtendsABaseIsBuiltWhole) {
  write("short", "course.txt",
        "name: short\ntitle: Short lines\nabout: Few words\nextends: everyday\n");
  std::string lines;
  for (int i = 0; i < 24; ++i)
    lines += "line: a few words " + std::string(1, static_cast<char>('a' + i)) + "\n";
  write("short", "race1.txt", "allow: a-z\n" + lines);
  // A menu that gives only its title takes every other line from the base's menu.
  write("short", "menu.txt", "title: SHORT LINES\n");
  ASSERT_EQ(kwcourse("build short out"), std::pair(0, std::vector<std::string>{}));
  ASSERT_EQ(kwcourse("build everyday base").first, 0);
  for (const auto& entry : fs::directory_iterator(root_ / "base")) {
    const std::string name = entry.path().filename().string();
    const bool own = name == "RAND1" || name == "course.txt" || name == "SRTKW.DAT";
    EXPECT_EQ(read_file(entry.path()) == read_file(root_ / "out" / name), !own) << name;
  }
  std::string menu = read_file(root_ / "base/SRTKW.DAT");
  const std::string title = "\"   K E Y W I S E   -   M A I N   M E N U   \"";
  ASSERT_NE(menu.find(title), std::string::npos);
  EXPECT_EQ(read_file(root_ / "out/SRTKW.DAT"),
            menu.replace(menu.find(title), title.size(), "\"SHORT LINES\""));
  EXPECT_EQ(read_file(root_ / "out/course.txt"),
            "name=short\ntitle=Short lines\nabout=Few words\n");
  // A fault of a source taken from the base is named in the base.
  edit("everyday", "race2.txt", "line: Every word you type well makes the next easier.\n", "");
  EXPECT_EQ(
      kwcourse("check short").second,
      std::vector<std::string>{"everyday/race2.txt:25: has 23 lines, the race draws from 24"});
}

TEST_F(Sources, ABaseMustBeThereAndMayNotComeBackToTheCourse) {
  write("a", "course.txt", "name: a\ntitle: A\nabout: a\nextends: b\n");
  EXPECT_EQ(kwcourse("check a").second,
            std::vector<std::string>{"a/course.txt:4: extends \"b\", but b is no directory"});
  write("b", "course.txt", "name: b\ntitle: B\nabout: b\nextends: a\n");
  EXPECT_EQ(kwcourse("check a").second,
            std::vector<std::string>{"b/course.txt:4: extends \"a\": a course may not extend "
                                     "itself, directly or through its bases"});
  write("c", "course.txt", "name: C\ntitle: C\nabout: c\n");
  EXPECT_EQ(kwcourse("check c").second,
            std::vector<std::string>{
                "c/course.txt:1: name \"C\" may hold only small letters, digits and \"-\""});
}

TEST_F(Sources, ANewCourseBuildsAtOnceAndIsNamedForItsDirectory) {
  auto [status, report] = kwcourse("new mine --extends everyday");
  ASSERT_EQ(status, 0) << testing::PrintToString(report);
  EXPECT_NE(read_file(root_ / "mine/course.txt").find("extends: everyday\n"), std::string::npos);
  for (const char* file : {"race1.txt", "race2.txt", "race3.txt", "lsnsec12.txt"}) {
    EXPECT_TRUE(fs::exists(root_ / "mine" / file)) << file;
  }
  EXPECT_EQ(kwcourse("build mine out"), std::pair(0, std::vector<std::string>{}));
  EXPECT_EQ(read_file(root_ / "out/course.txt").substr(0, 10), "name=mine\n");
  EXPECT_EQ(kwcourse("new mine --extends everyday"),
            std::pair(1, std::vector<std::string>{
                             "mine: already exists: a new course needs a directory of its own"}));
  EXPECT_EQ(kwcourse("new other --extends nowhere"),
            std::pair(1, std::vector<std::string>{"other: extends \"nowhere\", but no course of "
                                                  "that name is beside it or installed"}));
  EXPECT_EQ(kwcourse("new other --extends ./mine"),
            std::pair(1, std::vector<std::string>{
                             "other: extends \"./mine\", but ./mine holds no built course"}));
  EXPECT_FALSE(fs::exists(root_ / "other"));
}

// Away from any sources, a new course starts from an installed course (here the build's) or
// from a built course's directory: it copies the data files, gets the race lines as sources,
// and builds into the same course until a source replaces a file.
TEST_F(Sources, ANewCourseStartsFromAnInstalledOrBuiltCourse) {
  const fs::path installed = fs::path(KWCOURSE_PATH).parent_path().parent_path() / "courses";
  ASSERT_EQ(kwcourse("build everyday built").first, 0);
  fs::create_directories(root_ / "away");
  for (const auto& [base, course] :
       {std::pair{"everyday", "away/mine"}, std::pair{"francais", "away/fr"},
        std::pair{"./built", "away/copy"}}) {
    auto [status, report] = kwcourse("new " + std::string(course) + " --extends " + base);
    ASSERT_EQ(status, 0) << base << testing::PrintToString(report);
    const fs::path from = std::string(base) == "./built" ? root_ / "built" : installed / base;
    EXPECT_EQ(read_file(root_ / course / "course.txt").find("extends:"), std::string::npos);
    EXPECT_EQ(kwcourse("check " + std::string(course)), std::pair(0, std::vector<std::string>{}));
    ASSERT_EQ(
        kwcourse("build " + std::string(course) + " out_" + fs::path(course).filename().string())
            .first,
        0)
        << base;
    for (const auto& entry : fs::directory_iterator(from)) {
      const std::string name = entry.path().filename().string();
      if (name == "course.txt" || name.starts_with(".")) continue;
      EXPECT_EQ(read_file(entry.path()),
                read_file(root_ / ("out_" + fs::path(course).filename().string()) / name))
          << base << " " << name;
    }
  }
  // The French race lines are sources in UTF-8; a source written replaces the file built from it.
  EXPECT_NE(read_file(root_ / "away/fr/race3.txt").find("\xc3"), std::string::npos);
  std::string lines;
  for (int i = 0; i < 24; ++i) lines += "line: my own words " + std::to_string(i) + "\n";
  write("away/mine", "race1.txt", lines);
  ASSERT_EQ(kwcourse("build away/mine out_mine").first, 0);
  EXPECT_EQ(read_file(root_ / "out_mine/RAND1").substr(0, 45),
            "my own words 0                               ");
  EXPECT_EQ(read_file(root_ / "out_mine/RAND2"), read_file(installed / "everyday/RAND2"));
}

}  // namespace
}  // namespace kw::tools
