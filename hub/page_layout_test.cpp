/*
 * Places each case's texts in order on a fresh layout and compares the answer to the last one with
 * the expected fault, empty when the text fits. The earlier texts only set the scene. A second
 * layout then checks that clearing forgets what was placed.
 */
#include "hub/page_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kw::hub {
namespace {

struct Text {
  int row;
  int col;
  const char* text;
};

TEST(PageLayout, TellsATextThatRunsOffOrMeetsAnother) {
  struct Case {
    std::vector<Text> texts;
    const char* fault;  // of the last text
  };
  // "Last 10 races" fills columns 4 to 16, so a figure at 17 touches it, while one at 18 leaves
  // the blank column that keeps them apart.
  const Case cases[] = {
      {{{4, 4, "Last race"}, {4, 20, "49.2 wpm"}}, ""},
      {{{4, 60, "12345678901234567890  "}}, ""},  // blanks may pass column 80
      {{{4, 61, "123456789012345678901"}}, "\"123456789012345678901\" runs off row 4"},
      {{{4, 4, "Last 10 races"}, {4, 17, "35.7"}}, "\"35.7\" touches \"Last 10 races\" on row 4"},
      {{{4, 4, "Last 10 races"}, {4, 18, "35.7"}}, ""},
      {{{4, 4, "Last 10 races  "}, {4, 16, "35.7"}}, "\"35.7\" touches \"Last 10 races\" on row 4"},
      {{{4, 4, "Race"}, {5, 4, "Race"}, {4, 9, "x"}}, ""},
      {{{4, 20, "wpm"}, {4, 4, "Derni\x8Are course!"}},  // in code page 437
       "\"Dernière course!\" touches \"wpm\" on row 4"},
      {{{5, 7, "\xB3"},
        {5, 8, "\xDB\xDC"},
        {5, 10,
         "\x11"
         "35.7"}},
       ""},  // a chart's cells
      {{{5, 7, "\xB3"}, {5, 8, "km"}}, "\"km\" touches \"│\" on row 5"},
      {{{4, 4, "Pace:  slow"}, {4, 4, "Pace:  medium"}}, ""},  // drawn again in its place
  };
  for (const Case& c : cases) {
    PageLayout layout;
    std::string fault;
    for (const Text& t : c.texts) fault = layout.place(t.row, t.col, t.text);
    EXPECT_EQ(fault, c.fault) << c.texts.back().text;
  }
  PageLayout page;
  EXPECT_EQ(page.place(4, 4, "Last race"), "");
  page.clear();  // a new page
  // Column 10 lies inside "Last race" (columns 4 to 12), so an empty answer here depends on the
  // clearing.
  EXPECT_EQ(page.place(4, 10, "Best"), "");
}

}  // namespace
}  // namespace kw::hub
