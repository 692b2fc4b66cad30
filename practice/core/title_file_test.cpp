/*
 * Runs the title and closing readers on a copied fixture course and compares the resulting
 * practice state with the texts expected from it. Each test builds its own directory and state, so
 * nothing carries over between them.
 */
#include "practice/core/title_file.h"

#include <gtest/gtest.h>

#include "runtime/runtime.h"
#include "tests/testkit/course_dir.h"
#include "tests/testkit/hub_block.h"
#include "tests/testkit/rig.h"

namespace kw::practice {
namespace {

/// A copy of the fixture course `tests/fixtures/core`.
struct CourseDir : testkit::CourseDir {
  CourseDir() : testkit::CourseDir("core", testkit::fixture_course("core")) {}
};

/// The shared state of `practice` in `dir`, on the headless host.
struct Loaded {
  explicit Loaded(const CourseDir& dir) : rig(dir.path()), p(rig.rt, testkit::hub_block()) {}
  // Must stay declared before p: members are built in declaration order, and p is constructed from
  // rig.rt.
  testkit::Rig rig;
  PracticeCore p;
};

TEST(TitleFile, HeaderItemsAndPanelRecords) {
  CourseDir dir;
  Loaded l(dir);
  read_title_file(l.p);
  const PracticeCore& p = l.p;
  EXPECT_EQ(p.lines.message_prefix, "Note: ");
  EXPECT_EQ(p.index_file_name, "LESSIDX");
  EXPECT_EQ(p.menu_message, "That key chooses nothing here.");
  EXPECT_EQ(p.menu_prompt, "Press the key of your choice");
  EXPECT_EQ(p.menu_names[0], "KEYWISE  MAIN MENU");
  EXPECT_EQ(p.options_message, "Only 1 to 6 change a setting.");
  EXPECT_EQ(p.menu_count, 8);
  EXPECT_EQ(p.menu_keys[8], " E ");
  EXPECT_EQ(p.menu_names[8], "End the course");
  EXPECT_EQ(p.keys_panel[5], (PanelRecord{23, 42, "Ctrl-D", "leave the course"}));
  EXPECT_EQ(p.options_panel[0],
            (PanelRecord{21, 3, "OPTIONS", "   press the number of a choice:"}));
  EXPECT_EQ(p.options_panel[6], (PanelRecord{24, 42, "6", "sound on"}));
}

TEST(ReadLines, StopsAfterTheEndMarkAndKeepsIt) {
  CourseDir dir;
  Loaded l(dir);
  // One past the nine lines the closing file yields, the mark X999 counted as the ninth, so this
  // text survives only if reading neither clears nor overwrites the rest of the table.
  l.p.text_lines[10] = "from before";
  read_closing_lines(l.p);
  EXPECT_EQ(l.p.text_line_count, 9);
  EXPECT_EQ(l.p.text_lines[3], "line three");
  EXPECT_EQ(l.p.text_lines[9], "X999");
  EXPECT_EQ(l.p.text_lines[10], "from before");
}

}  // namespace
}  // namespace kw::practice
