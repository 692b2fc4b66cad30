#pragma once
// The bytes that draw each code page 437 glyph on this terminal, in its locale's character set.

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/charset.h"

namespace kw::platform {

/// How the terminal draws one glyph.
struct Glyph {
  std::string bytes;
  bool acs = false;  ///< a character of the terminal's alternate character set
  bool operator==(const Glyph&) const = default;
};

using GlyphTable = std::array<Glyph, 256>;

/// The glyphs in `charset`: a glyph that the set has is drawn as its character; else a line,
/// corner or block from the terminal's alternate character set where the terminal has one
/// (`acsc`, the terminfo pairs of line-drawing names and the characters that draw them, empty
/// for none); else a close ASCII character (a letter without its accent, + for a corner).
GlyphTable glyph_table(const Charset& charset, const std::string& acsc);

/// The close ASCII character of code page 437 `code`.
char ascii_fallback(std::uint8_t code);

}  // namespace kw::platform
