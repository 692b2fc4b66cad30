#include "practice/lessons/page_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/errors.h"

namespace kw::practice {
namespace {

// Builds a fixed-position line from its pieces, so the positions stay readable.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s += p;
  return s;
}

// The pieces depend on each other: the count 03 in the layout line calls for three positions there
// and at least three lines after the timing line. A test that changes one of them has to adjust
// the others or expect an error.
struct Group {
  std::string label = "-Only Enter or the space bar, please:";
  std::string prompt = cat({"23", "02", "0", "1", "  ", "Press Enter"});
  // The count, blanks and places take 16 characters and each text line adds a position of 4, so
  // with three lines the colours start at offset 28. Tests below cut the line there.
  std::string layout = cat({"03", "  ", "25", "01", "10", "20", "22", "40",  // counts, places
                            "0305", "0505", "0705",                          // line positions
                            "0300", "1405", "9900"});                        // colours
  // The key count stands at offset 32 and the three-digit key codes start at offset 34, which is
  // where tests below cut this line.
  std::string timing = cat({"9900", "    ", "  ", "1", "   ",                // clear, echo
                            "0209", "0300", "0000", "0000",                  // pauses
                            "1", "1", "02", "013032"});                      // wait and keys
  std::vector<std::string> text{"first", "second", "third"};
  std::vector<std::string> messages{"a message"};
  bool terminated = true;

  std::vector<std::string> lines() const {
    std::vector<std::string> l{label, "unused", prompt, layout, timing};
    l.insert(l.end(), text.begin(), text.end());
    l.insert(l.end(), messages.begin(), messages.end());
    if (terminated) l.push_back("X999");
    return l;
  }
};

ParsedPage parse(const Group& g, std::string_view previous = "") {
  std::vector<std::string> lines = g.lines();
  return parse_page(lines, {"lsnsec13.dat", 20}, previous);
}

TEST(PageFormat, ReadsEveryFieldFromItsPositions) {
  ParsedPage page = parse(Group{});
  EXPECT_EQ(page.texts,
            (PageTexts{23, 2, 0, 1, "Press Enter", 25, 1, "Only Enter or the space bar, please"}));
  PageLayout expected;
  expected.line_count = 3;
  expected.echo_row = 10;
  expected.echo_col = 20;
  expected.wait_row = 22;
  expected.wait_col = 40;
  expected.positions = {{3, 5}, {5, 5}, {7, 5}};
  // The entries 0300 and 1405 make one colour: the value 0 in the first marks it as explicit, and
  // the second gives foreground 14 and background 5.
  expected.colours = {{3, 0, 14, 5}};
  expected.clear_from_row = 99;
  expected.clear_to_row = 0;
  expected.echo_mode = 1;
  expected.pauses = {PausePair{2, 9}, PausePair{3, 0}, PausePair{}, PausePair{}};
  expected.show_cursor_flag = 1;
  expected.wait_flag = 1;
  expected.accepted_keys = {13, 32};
  EXPECT_EQ(page.header, expected);
}

TEST(PageFormat, LabelGivesTheMessageText) {
  struct Case {
    std::string label, previous, message;
  };
  // A first character X gives an empty message, and otherwise the first character is dropped. With
  // a colon the old text plays no part: after ": empty label" the result is empty, where "old"
  // would have given "ld". A colon behind 80 characters counts as none.
  for (const Case& c : std::vector<Case>{
           {"Xanything at all: more", "", ""},
           {"-Press a key: and this is ignored", "", "Press a key"},
           {"A: one character", "", ""},
           {"AX:", "", "X"},
           {": empty label", "old", ""},
           {"no colon here", "-Kept text", "Kept text"},  // the rule once more on the old text
           {"no colon here", "Xold", ""},
           {std::string(80, '-') + ":beyond 80", "-old", "old"},
       }) {
    Group g;
    g.label = c.label;
    EXPECT_EQ(parse(g, c.previous).texts.message_text, c.message) << c.label;
  }
}

TEST(PageFormat, NumbersBlankOrBeyondTheLineReadAsZero) {
  Group g;
  g.prompt = "00000000";  // exactly 8 characters: an empty prompt text
  // The 14 blanks cover the fields from the message row to the wait column, then come one position
  // and a bare end mark.
  g.layout = "01" + std::string(14, ' ') + "0101" + "99";
  g.timing = "  ";
  g.text = {"only"};
  ParsedPage page = parse(g);
  EXPECT_EQ(page.texts.prompt_text, "");
  EXPECT_EQ(page.texts.message_row, 0);
  EXPECT_EQ(page.header.positions, (std::vector<platform::Place1>{{1, 1}}));
  EXPECT_TRUE(page.header.colours.empty());
  EXPECT_EQ(page.header.wait_flag, 0);
  EXPECT_TRUE(page.header.accepted_keys.empty());
}

TEST(PageFormat, OddSlicesAndMissingKeyCodesReadAsTheirValues) {
  Group g;
  g.prompt.replace(0, 2, "2x");
  // The first 34 characters keep the count 02. The slice "1 3" then reads as 13, and the second
  // code lies beyond the line and reads as 0.
  g.timing = g.timing.substr(0, 34) + "1 3";  // two codes announced, one given, with a blank
  ParsedPage page = parse(g);
  EXPECT_EQ(page.texts.prompt_row, 2);
  EXPECT_EQ(page.header.accepted_keys, (std::vector<i16>{13, 0}));
}

TEST(PageFormat, ExplicitColoursTakeTheNextEntryAndCountTwice) {
  Group g;
  g.text.assign(1, "x");
  std::string explicit_pairs;
  for (int i = 0; i < 16; ++i) explicit_pairs += "01000102";  // line 1, foreground 1, back 2
  g.layout = "01" + std::string(14, ' ') + "0101" + explicit_pairs + "01050105" + "9900";
  ParsedPage page = parse(g);  // 16 x 2 + 2 = 34 entries: the most a page may have
  // The 32 entries of the explicit pairs give 16 colours and the two plain entries one each.
  ASSERT_EQ(page.header.colours.size(), 18u);
  EXPECT_EQ(page.header.colours[0], (LineColour{1, 0, 1, 2}));
  EXPECT_EQ(page.header.colours[17], (LineColour{1, 5, 0, 0}));
  // Goes in before the four characters of the end mark, making a 35th entry.
  g.layout.insert(g.layout.size() - 4, "0105");
  EXPECT_THROW(parse(g), runtime::RuntimeError);
}

TEST(PageFormat, BrokenGroupsNameTheFileAndLine) {
  struct Case {
    std::string what;
    Group group;
    int line;
    std::string message;
  };
  std::vector<Case> cases;
  {
    Group g;
    // The group is also far too short for 23 text lines, but the limit of 22 is reported before
    // the lines are counted.
    g.layout.replace(0, 2, "23");
    cases.push_back({"23 text lines", g, 23, "page has 23 text lines, at most 22"});
  }
  {
    Group g;
    g.layout = g.layout.substr(0, 28);  // the colour list without its end mark
    for (int i = 0; i < 35; ++i) g.layout += "0307";
    cases.push_back(
        {"35 colour entries", g, 23, "more than 34 colour entries before the end mark 99"});
  }
  {
    Group g;
    g.layout = g.layout.substr(0, 28) + "0307";  // one entry, then the line ends
    cases.push_back({"no end mark", g, 23, "colour list has no end mark 99"});
  }
  {
    Group g;
    // The codes are cut off as well, yet a short key list is tolerated, so the count is what gets
    // reported.
    g.timing = g.timing.substr(0, 32) + "28";
    cases.push_back({"28 keys", g, 24, "page accepts 28 keys, at most 27"});
  }
  {
    Group g;
    g.prompt = "2302011";
    cases.push_back({"short prompt line", g, 22, "prompt line has 7 characters, at least 8"});
  }
  {
    Group g;
    // Message lines count as available lines too: with one left, two text lines and the message
    // would pass for the three announced.
    g.messages.clear();
    g.text.pop_back();  // three text lines announced, two in the group
    cases.push_back(
        {"text lines missing", g, 23, "page has 3 text lines, but its group holds only 2"});
  }
  {
    Group g;
    g.terminated = false;
    g.text.clear();
    g.messages.clear();
    // With no text lines there are no positions, so the colour list begins at offset 16 and the
    // three old positions are read as colour entries.
    g.layout.replace(0, 2, "00");
    std::vector<std::string> lines = g.lines();
    lines.resize(4);
    EXPECT_NO_THROW(parse(g));  // a group cut off by the end of the file is used as read
    try {
      parse_page(lines, {"lsnsec13.dat", 20}, "");
      ADD_FAILURE() << "a group of four lines was accepted";
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.line, 23);
      EXPECT_EQ(e.message, "page group has 4 lines; a page needs its five header lines");
    }
  }
  for (const Case& c : cases) {
    try {
      parse(c.group);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.number, runtime::kBadData) << c.what;
      EXPECT_EQ(e.file, "lsnsec13.dat") << c.what;
      EXPECT_EQ(e.line, c.line) << c.what;
      EXPECT_EQ(e.message, c.message) << c.what;
    }
  }
}

}  // namespace
}  // namespace kw::practice
