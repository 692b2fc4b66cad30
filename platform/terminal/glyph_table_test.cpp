#include "platform/terminal/glyph_table.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace kw::platform {
namespace {

/// An xterm's line-drawing pairs.
const std::string kAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

struct Case {
  std::uint8_t code;
  Glyph glyph;
};

TEST(GlyphTable, UnicodeLocalesGetEveryGlyphAsItIs) {
  const GlyphTable table = glyph_table(Charset("UTF-8"), kAcsc);
  EXPECT_EQ(table[201], Glyph{"╔"});
  EXPECT_EQ(table[130], Glyph{"é"});
  EXPECT_EQ(table[1], Glyph{"☺"});
}

TEST(GlyphTable, OtherSetsTakeTheirOwnCharactersThenLinesThenAscii) {
  const Case latin1[] = {
      {'A', {"A"}},       {130, {"\xE9"}},  // é is Latin-1's own
      {156, {"\xA3"}},                      // £
      {248, {"\xB0"}},                      // °
      {201, {"l", true}},                   // ╔ drawn as the terminal's ┌
      {205, {"q", true}},                   // ═ as ─
      {219, {"#"}},                         // █: no block among this terminal's lines
      {1, {"o"}},                           // ☺ has neither: ASCII
      {224, {"a"}},                         // α
      {255, {" "}},
  };
  const GlyphTable table = glyph_table(Charset("ISO-8859-1"), kAcsc);
  for (const Case& c : latin1) EXPECT_EQ(table[c.code], c.glyph) << int(c.code);

  // The C locale's ASCII on a terminal without line drawing: all from ASCII.
  const Case ascii[] = {
      {'~', {"~"}}, {130, {"e"}}, {201, {"+"}}, {205, {"="}}, {186, {"|"}},
      {196, {"-"}}, {176, {"#"}}, {127, {"^"}}, {0, {" "}},
  };
  const GlyphTable plain = glyph_table(Charset("ANSI_X3.4-1968"), "");
  for (const Case& c : ascii) EXPECT_EQ(plain[c.code], c.glyph) << int(c.code);
  // No byte of 128 or more goes to a terminal whose set is ASCII.
  for (const Glyph& g : plain) {
    for (char b : g.bytes) EXPECT_LT(static_cast<unsigned char>(b), 0x80) << g.bytes;
  }
  EXPECT_EQ(glyph_table(Charset("NO-SUCH-SET-KW"), "")[130], Glyph{"e"});
}

TEST(Charset, DecodesTypedCharactersOfItsSet) {
  struct Typed {
    const char* codeset;
    std::string bytes;
    std::optional<char32_t> code_point;
    std::size_t taken;
  };
  const Typed cases[] = {
      {"UTF-8", "\xC3\xA9", U'é', 2},
      {"UTF-8", "\xC3", std::nullopt, 0},  // more to come
      {"ISO-8859-1", "\xE9x", U'é', 1},
      {"ISO-8859-15", "\xA4", U'€', 1},
      {"ANSI_X3.4-1968", "\xE9", std::nullopt, 1},
      {"EUC-JP", "\xA4\xA2", U'あ', 2},
      {"EUC-JP", "\xA4", std::nullopt, 0},
  };
  for (const Typed& t : cases) {
    std::optional<char32_t> code_point;
    EXPECT_EQ(Charset(t.codeset).decode(t.bytes, false, code_point), t.taken) << t.codeset;
    EXPECT_EQ(code_point, t.code_point) << t.codeset;
  }
}

}  // namespace
TEST(Charset, TheLocaleTellsTheSetAndStaysAsItWas) {
  struct Locale {
    const char* name;
    bool utf8;
  };
  const Locale cases[] = {
      {"C.UTF-8", true},
      {"C", false},
      {"xx_XX.UTF-8", true},  // not on this machine: its name tells
      {"xx_XX", false},
  };
  const char* before = std::getenv("LC_ALL");
  const std::string saved = before ? before : "";
  const std::string in_force = setlocale(LC_CTYPE, nullptr);
  for (const Locale& l : cases) {
    setenv("LC_ALL", l.name, 1);
    EXPECT_EQ(Charset::of_locale().utf8(), l.utf8) << l.name;
    EXPECT_EQ(setlocale(LC_CTYPE, nullptr), in_force) << l.name;
  }
  if (before) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace kw::platform
