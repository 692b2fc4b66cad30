#include "platform/terminal/cell_style.h"

#include <gtest/gtest.h>

namespace kw::platform {
namespace {

TEST(CellStyle, PcColoursInTerminalOrder) {
  // black blue green cyan red magenta brown grey, then the same bright
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminal_colour(pc), expected[pc]) << pc;
}

TEST(CellStyle, ColourAdapter) {
  struct Case {
    std::uint8_t attr;
    bool sixteen;
    CellStyle expected;
  };
  const Case cases[] = {
      {0x07, true, {.fg = 7, .bg = 0}},
      {0x1E, true, {.fg = 11, .bg = 4}},  // yellow on blue
      {0x1E, false, {.fg = 3, .bg = 4, .bold = true}},
      {0x4F, false, {.fg = 7, .bg = 1, .bold = true}},  // bright white on red
      {0xC1, true, {.fg = 4, .bg = 1, .blink = true}},  // bit 7 blinks, bits 4-6 stay red
      {0x00, true, {.fg = 0, .bg = 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cell_style(c.attr, false, c.sixteen), c.expected) << int(c.attr);
  }
}

TEST(CellStyle, MonochromeAdapter) {
  struct Case {
    std::uint8_t attr;
    CellStyle expected;
  };
  const Case cases[] = {
      {0x07, {}},
      {0x0F, {.bold = true}},
      {0x70, {.reverse = true}},
      {0x01, {.underline = true}},
      {0x09, {.bold = true, .underline = true}},
      {0x00, {.hidden = true}},
      {0x87, {.blink = true}},
      {0x1F, {.bold = true}},     // a colour attribute: bright, nothing else
      {0x71, {.reverse = true}},  // inverse wins over underline
  };
  for (const Case& c : cases) EXPECT_EQ(cell_style(c.attr, true, false), c.expected) << int(c.attr);
  // With sixteen colours the bright look is colour 15 rather than bold.
  EXPECT_EQ(cell_style(0x0F, true, true), (CellStyle{.fg = 15}));
}

}  // namespace
}  // namespace kw::platform
