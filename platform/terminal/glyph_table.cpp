#include "platform/terminal/glyph_table.h"

#include <string_view>
#include <utility>

#include "platform/screen_image.h"

namespace kw::platform {
namespace {

/// The ASCII stand-ins of codes 0 to 31 and 128 to 255 (the others stand for themselves,
/// 127 for a house).
constexpr std::string_view kLowFallback = " oov***.#o#mfdd*><|!PS-|^v><L-^v";
constexpr std::string_view kHighFallback =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>"  // letters and signs
    "###|++++++|+++++++++-++++++++=+++++++++++++#####"  // lines and blocks
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";                 // Greek and mathematics

/// The line-drawing names (as in terminfo `acsc`) of the glyphs that have one: double lines
/// and mixed corners are drawn with the single line of the same shape.
constexpr std::pair<std::uint8_t, char> kLineDrawing[] = {
    {179, 'x'}, {180, 'u'}, {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'},
    {187, 'k'}, {188, 'j'}, {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'}, {193, 'v'}, {194, 'w'},
    {195, 't'}, {196, 'q'}, {197, 'n'}, {198, 't'}, {199, 't'}, {200, 'm'}, {201, 'l'}, {202, 'v'},
    {203, 'w'}, {204, 't'}, {205, 'q'}, {206, 'n'}, {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'},
    {211, 'm'}, {212, 'm'}, {213, 'l'}, {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'},
    {176, 'a'}, {177, 'a'}, {178, 'a'}, {219, '0'}, {4, '`'},   {7, '~'},   {249, '~'}, {250, '~'},
    {248, 'f'}, {241, 'g'}, {243, 'y'}, {242, 'z'}, {227, '{'}, {156, '}'}, {24, '-'},  {25, '.'},
    {26, '+'},  {27, ','},  {30, '-'},  {31, '.'},  {16, '+'},  {17, ','},
};

/// The character that draws line-drawing name `name` on a terminal with `acsc`, or 0.
char acs_character(const std::string& acsc, char name) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == name) return acsc[i + 1];
  }
  return 0;
}

/// The Unicode character of a code page 437 glyph.
char32_t code_point_of(std::uint8_t code) {
  std::optional<char32_t> code_point;
  Charset().decode(cp437_to_utf8(code), true, code_point);
  return code_point.value_or(U' ');
}

}  // namespace

char ascii_fallback(std::uint8_t code) {
  if (code < 32) return kLowFallback[code];
  if (code < 127) return char(code);
  if (code == 127) return '^';
  return kHighFallback[code - 128];
}

GlyphTable glyph_table(const Charset& charset, const std::string& acsc) {
  GlyphTable table;
  for (int code = 0; code < 256; ++code) {
    const auto c = std::uint8_t(code);
    if (charset.utf8()) {
      table[c] = {cp437_to_utf8(c)};
      continue;
    }
    const std::string bytes = code == 0 || code == 255 ? " " : charset.encode(code_point_of(c));
    table[c] = bytes.empty() ? Glyph{std::string(1, ascii_fallback(c))} : Glyph{bytes};
    if (!bytes.empty()) continue;
    for (const auto& [line_code, name] : kLineDrawing) {
      const char drawn = line_code == c ? acs_character(acsc, name) : 0;
      if (drawn != 0) table[c] = {std::string(1, drawn), true};
    }
  }
  return table;
}

}  // namespace kw::platform
