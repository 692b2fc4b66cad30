#include "runtime/runtime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "tests/testkit/rig.h"

namespace kw::runtime {
namespace {

class RuntimeTest : public ::testing::Test {
 protected:
  testkit::Rig rig_;
  testkit::HeadlessHost& host_ = rig_.host;
  platform::Pc& pc_ = rig_.pc;
  Runtime& rt_ = rig_.rt;
};

TEST_F(RuntimeTest, PrintFollowsItsOutputColumn) {
  rt_.print("abc");
  EXPECT_EQ(rt_.print_column(), 4);
  rt_.print_line("de");
  EXPECT_EQ(rt_.print_column(), 1);
  rt_.print_line();
  EXPECT_EQ(host_.console(), "abcde\r\n\r\n");
  rt_.print("\a\x1Bx");  // control characters take no place on the line
  EXPECT_EQ(rt_.print_column(), 2);
  rt_.print("yz\rw");
  EXPECT_EQ(rt_.print_column(), 2);
}

TEST_F(RuntimeTest, AnItemThatDoesNotFitStartsOnANewLine) {
  struct Case {
    int used;         // characters already on the line
    int length;       // length of the next item
    bool line_break;  // whether a line end goes before it
    int column_after;
  };
  const Case cases[] = {
      {74, 6, false, 1},    // column 75 + 6 = 81: fits exactly, the console wraps after it
      {74, 7, true, 8},     // column 75 + 7 = 82: starts a new line
      {0, 100, false, 21},  // an empty line takes any length; the console wraps it
      {1, 80, true, 1},
  };
  for (const Case& c : cases) {
    testkit::Rig rig;
    testkit::HeadlessHost& host = rig.host;
    Runtime& rt = rig.rt;
    rt.print(std::string(c.used, '-'));
    std::string item(c.length, 'x');
    rt.print(item);
    std::string expected = std::string(c.used, '-') + (c.line_break ? "\r\n" : "") + item;
    EXPECT_EQ(host.console(), expected) << c.used << "+" << c.length;
    EXPECT_EQ(rt.print_column(), c.column_after) << c.used << "+" << c.length;
  }
}

TEST_F(RuntimeTest, PrintedTextAppearsAtTheCursor) {
  rt_.print_line("first");
  rt_.print("second");
  platform::ScreenImage screen = pc_.screen();
  EXPECT_EQ(screen.row_text(0).substr(0, 6), "first ");
  EXPECT_EQ(screen.row_text(1).substr(0, 7), "second ");
  EXPECT_EQ(screen.cursor_col, 6);
}

TEST_F(RuntimeTest, RandomNumbersRepeatForTheSameSeed) {
  auto draw = [](Runtime& rt, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(rt.rnd());
    return values;
  };
  rt_.randomize(37);
  std::vector<double> first = draw(rt_, 20);
  rt_.randomize(37);
  EXPECT_EQ(draw(rt_, 20), first);
  rt_.randomize(38);
  EXPECT_NE(draw(rt_, 20), first);

  // Uniform over [0, 1): each tenth gets its share of many draws, and nothing falls outside.
  rt_.randomize(0);
  int tenths[10] = {};
  for (double x : draw(rt_, 20000)) {
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ++tenths[static_cast<int>(x * 10)];
  }
  for (int count : tenths) {
    EXPECT_GT(count, 1800);
    EXPECT_LT(count, 2200);
  }
  // Neighbouring seeds (the seconds of the clock) start with unrelated first draws.
  std::set<int> first_records;
  for (int seed = 0; seed < 60; ++seed) {
    rt_.randomize(seed);
    first_records.insert(static_cast<int>(rt_.rnd() * 24));
  }
  EXPECT_GT(first_records.size(), 15u);
}

ProgramEnd end_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "no ProgramEnd";
  return {};
}

TEST(RuntimeEnd, ChainAndEndCloseTheFilesFirst) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kw_chain_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  testkit::Rig rig(dir);
  Runtime& rt = rig.rt;
  SharedBlock block;
  block.menu_choice = kAboutCourse;

  rt.files().open_output(1, "LOGO1.DAT");
  rt.files().write_line(1, "saved");
  ProgramEnd chained = end_of([&] { rt.chain("KWHUB", block); });
  EXPECT_EQ(chained.next_program, "KWHUB");
  EXPECT_EQ(chained.block, block);
  EXPECT_EQ(fs::file_size(dir / "LOGO1.DAT"), 7u);

  rt.files().open_output(2, "OTHER.DAT");
  ProgramEnd ended = end_of([&] { rt.end(2); });
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(ended.next_program, "");
  EXPECT_TRUE(fs::exists(dir / "OTHER.DAT"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kw::runtime
