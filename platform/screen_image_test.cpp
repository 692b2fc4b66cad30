/*
 * Checks the code page 437 conversions in both directions and the text built from cells. Expected
 * glyphs are spelled out for sample codes, while the round trip needs only that both conversions
 * agree.
 */
#include "platform/screen_image.h"

#include <gtest/gtest.h>

namespace kw::platform {
namespace {

TEST(ScreenImage, GlyphsOfCodePage437) {
  struct Case {
    std::uint8_t code;
    std::string glyph;
  };
  const Case cases[] = {{0, " "},   {1, "☺"},   {2, "☻"},   {3, "♥"},   {32, " "},  {65, "A"},
                        {127, "⌂"}, {128, "Ç"}, {176, "░"}, {196, "─"}, {201, "╔"}, {219, "█"},
                        {220, "▄"}, {225, "ß"}, {254, "■"}, {255, " "}};
  for (const Case& c : cases) EXPECT_EQ(cp437_to_utf8(c.code), c.glyph) << int{c.code};
}

TEST(ScreenImage, EveryCodeButTheBlanksComesBackFromItsGlyph) {
  for (int code = 1; code < 255; ++code) {
    if (code == 32) continue;
    const std::string glyph = cp437_to_utf8(static_cast<std::uint8_t>(code));
    // Decode the glyph's single code point.
    const auto b = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(glyph[i])); };
    char32_t point = b(0);
    // Two bytes carry 5 and 6 bits: C3 87 gives 3 << 6 | 7 = C7, the code point of Ç.
    if (glyph.size() == 2) point = (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (glyph.size() == 3) point = (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    EXPECT_EQ(unicode_to_cp437(point), code) << code;
  }
  EXPECT_EQ(unicode_to_cp437(U'\x01'), 1);  // Ctrl-A keeps its code
  EXPECT_EQ(unicode_to_cp437(0xA0), 255);
  EXPECT_EQ(unicode_to_cp437(U'€'), -1);
}

TEST(ScreenImage, RowsAndText) {
  ScreenImage image;
  image.cols = 40;
  // The cell count must match cols, because at() indexes without a bounds check.
  image.cells.assign(ScreenImage::kRows * 40, Cell{});
  image.cells[0] = Cell{0xC9, 7};
  image.cells[1] = Cell{'A', 7};
  image.cells[40 * 24 + 39] = Cell{'z', 7};
  EXPECT_EQ(image.row_text(0), "╔A" + std::string(38, ' '));
  // The 24 line ends lead to row 24, whose 39 leading blanks stay since only trailing ones are
  // cut.
  EXPECT_EQ(image.text(), "╔A" + std::string(24, '\n') + std::string(39, ' ') + "z");
}

}  // namespace
}  // namespace kw::platform
