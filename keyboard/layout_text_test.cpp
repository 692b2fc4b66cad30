/*
 * Checks the layout parser and the functions that read, list and replace layouts from files. The
 * parser tests share kLines, a small valid layout, read as it is or with lines changed or added,
 * so the line numbers they expect depend on its order. The file tests write to a scratch
 * directory, compare the layouts and faults that come back, and remove the directory at the end.
 */
#include "keyboard/layout_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "keyboard/layout_files.h"
#include "tests/testkit/scratch.h"

namespace kw::keyboard {
namespace {

// A small layout of four short rows; each faulty case below replaces one of its lines.
const std::vector<std::string> kLines = {
    "# a tiny layout",     // 1
    "name tiny",           // 2
    "title Tiny",          // 3
    "row",                 // 4
    "key lp 1 !",          // 5
    "row",                 // 6
    "key lp q Q @",        // 7
    "row",                 // 8
    "key lp a A dead^",    // 9
    "key rp ; :",          // 10
    "row",                 // 11
    "key lp z Z",          // 12
    "dead ^ a=â space=^",  // 13
};

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(LayoutTextTest, ReadsKeysRowsAndDeadKeys) {
  std::string fault;
  const auto layout = parse_layout(joined(kLines), "tiny.layout", fault);
  ASSERT_TRUE(layout) << fault;
  EXPECT_EQ(layout->name, "tiny");
  EXPECT_EQ(layout->title, "Tiny");
  EXPECT_EQ(layout->rows[2].size(), 2u);
  EXPECT_EQ(layout->rows[1][0].gives[2], (Symbol{U'@', false}));
  EXPECT_EQ(layout->rows[2][0].gives[2], (Symbol{U'^', true}));
  // No key gives 'â' directly, so it takes the dead '^' and then 'a'. Both sit on the first key of
  // the third row ("key lp a A dead^"), the accent with AltGr.
  const auto circumflex_a = find_typing(*layout, U'â');
  ASSERT_TRUE(circumflex_a && circumflex_a->dead);
  EXPECT_EQ(circumflex_a->dead->level, Level::altgr);
  EXPECT_EQ(circumflex_a->key.key, (KeyPlace{2, 0}));
}

TEST(LayoutTextTest, AFaultyFileNamesItsLine) {
  struct Case {
    int line;  ///< the line replaced, from 1; 0 adds `text` at the end
    std::string text;
    std::string fault;
  };
  const std::vector<Case> table = {
      {3, "size 12", "tiny.layout:3: \"size\" is no statement"},
      {2, "name Tiny Keys", "tiny.layout:2: a name is one word"},
      {5, "key thumb 1 !", "tiny.layout:5: \"thumb\" is no finger"},
      {5, "key lp 12 !", "tiny.layout:5: \"12\" is not one character"},
      {5, "key lp", "tiny.layout:5: a key is its finger"},
      {5, "key lp 1 ! ¹ x", "tiny.layout:5: a key is its finger"},
      {4, "# no row", "tiny.layout:5: a key before the first \"row\""},
      {5, "", "tiny.layout:6: the row before holds no key"},
      {13, "dead ^ a", "tiny.layout:13: \"a\" is not a pair"},
      {13, "dead ~ a=ã", "tiny.layout:13: no key of the layout is the dead key"},
      {13, "key lp \xff", "tiny.layout:13: the line is not UTF-8"},
      {0, "row", "tiny.layout:14: more than 4 rows"},
      {2, "# nameless", "tiny.layout:13: the file ends without its \"name\""},
      {12, "# short", "tiny.layout:13: the file ends before its fourth row"},
  };
  for (const Case& c : table) {
    std::vector<std::string> lines = kLines;
    if (c.line == 0)
      lines.push_back(c.text);
    else
      lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    std::string fault;
    EXPECT_FALSE(parse_layout(joined(lines), "tiny.layout", fault)) << c.text;
    // Compares only as much as the table gives, so its entries can leave out the rest of a
    // message.
    EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault) << fault;
  }
}

TEST(LayoutTextTest, ARowCannotOutgrowTheKeyboard) {
  std::vector<std::string> lines = kLines;
  lines.insert(lines.begin() + 5, 14, "key lr 2 @");
  std::string fault;
  EXPECT_FALSE(parse_layout(joined(lines), "wide.layout", fault));
  EXPECT_EQ(fault, "wide.layout:19: more than 14 keys in a row");
}

TEST(LayoutTextTest, ALayoutHoldsAThousandLinesAtMost) {
  std::vector<std::string> lines = kLines;
  lines.insert(lines.begin(), 1000, "# more");
  std::string fault;
  EXPECT_FALSE(parse_layout(joined(lines), "long.layout", fault));
  EXPECT_EQ(fault, "long.layout:1001: a layout holds at most 1000 lines");
}

TEST(LayoutFilesTest, AnOverlongLineIsNamedAndNotKept) {
  const auto dir = testkit::scratch_path("layouts");
  std::filesystem::create_directories(dir);
  // The long line is a comment, whose content the parser would skip, so the fault has to come from
  // its length: 70,002 bytes against 65,536.
  std::ofstream(dir / "wide.layout") << "name wide\n# " << std::string(70'000, 'x') << "\nrow\n";
  std::string fault;
  EXPECT_FALSE(read_layout_file(dir / "wide.layout", fault));
  EXPECT_EQ(fault, (dir / "wide.layout").string() + ":2: the line is longer than 64 KiB");
  std::filesystem::remove_all(dir);
}

TEST(LayoutFilesTest, UsersLayoutsAreListedAndAFaultyOneStopsNothing) {
  const auto dir = testkit::scratch_path("layouts");
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "tiny.layout") << joined(kLines);
  std::ofstream(dir / "broken.layout") << "name broken\nrow\nkey xx 1\n";
  std::ofstream(dir / "notes.txt") << "not a layout";
  // A directory with the ending of a layout has to be reported as a fault, while notes.txt must
  // give neither a layout nor a fault.
  std::filesystem::create_directory(dir / "odd.layout");
  const LayoutList list = available_layouts(dir);
  EXPECT_NE(layout_named(list, "tiny"), nullptr);
  EXPECT_NE(layout_named(list, "fr"), nullptr);
  EXPECT_EQ(list.layouts.size(), shipped_layouts().layouts.size() + 1);
  // ASSERT ends the test on a wrong count, before the two elements are read.
  ASSERT_EQ(list.faults.size(), 2u);
  EXPECT_EQ(list.faults[0],
            (dir / "broken.layout").string() + ":3: \"xx\" is no finger (lp lr lm li ri rm rr rp)");
  EXPECT_EQ(list.faults[1], (dir / "odd.layout").string() + ": is a directory");
  std::filesystem::remove_all(dir);
}

TEST(LayoutFilesTest, AUsersLayoutOfAShippedNameTakesItsPlace) {
  const auto dir = testkit::scratch_path("layouts");
  std::filesystem::create_directories(dir);
  std::vector<std::string> lines = kLines;
  // The name inside the file decides, not the file's own: mine.layout replaces the shipped "us",
  // so the count stays the same while the title becomes the one from kLines.
  lines[1] = "name us";
  std::ofstream(dir / "mine.layout") << joined(lines);
  const LayoutList list = available_layouts(dir);
  EXPECT_EQ(layout_named(list, "us")->title, "Tiny");
  EXPECT_EQ(list.layouts.size(), shipped_layouts().layouts.size());
  // A directory that does not exist still gives as many layouts as are shipped.
  EXPECT_EQ(available_layouts(dir / "missing").layouts.size(), list.layouts.size());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kw::keyboard
