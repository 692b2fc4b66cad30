#include "platform/screen_image.h"

#include <array>
#include <string_view>

namespace kw::platform {

namespace {

// The glyphs of code page 437, sixteen codes to a line. Code 0 and code 255 (a non-breaking
// space) show as blanks; the control codes 1..31 and 127 show as the symbols the PC's character
// generator draws for them.
constexpr std::array<std::string_view, 256> kGlyphs = {
    " ", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼",  //
    "►", "◄", "↕",  "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟",  "↔", "▲", "▼",  //
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",",  "-", ".", "/",  //
    "0", "1", "2",  "3", "4", "5", "6", "7", "8", "9", ":", ";", "<",  "=", ">", "?",  //
    "@", "A", "B",  "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M", "N", "O",  //
    "P", "Q", "R",  "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",  //
    "`", "a", "b",  "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",  "m", "n", "o",  //
    "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}", "~", "⌂",  //
    "Ç", "ü", "é",  "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î",  "ì", "Ä", "Å",  //
    "É", "æ", "Æ",  "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£",  "¥", "₧", "ƒ",  //
    "á", "í", "ó",  "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼",  "¡", "«", "»",  //
    "░", "▒", "▓",  "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐",  //
    "└", "┴", "┬",  "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠",  "═", "╬", "╧",  //
    "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄",  "▌", "▐", "▀",  //
    "α", "ß", "Γ",  "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",  "φ", "ε", "∩",  //
    "≡", "±", "≥",  "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ",  "²", "■", " ",  //
};

// Decodes one UTF-8 sequence (the glyphs above are all valid UTF-8).
char32_t decode(std::string_view s) {
  const auto b = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(s[i]));
  };
  if (s.size() == 1) return b(0);
  if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

}  // namespace

std::string cp437_to_utf8(std::uint8_t code) {
  return std::string(kGlyphs[code]);
}

int unicode_to_cp437(char32_t code_point) {
  // Below 128 a key's code is its own: control keys such as Ctrl-A arrive as code 1.
  if (code_point < 0x80) return static_cast<int>(code_point);
  if (code_point == 0xA0) return 255;  // the non-breaking space
  for (int code = 128; code < 255; ++code) {
    if (decode(kGlyphs[code]) == code_point) return code;
  }
  for (int code = 1; code < 32; ++code) {
    if (decode(kGlyphs[code]) == code_point) return code;
  }
  return decode(kGlyphs[127]) == code_point ? 127 : -1;
}

std::string ScreenImage::row_text(int row) const {
  std::string text;
  for (int col = 0; col < cols; ++col) text += kGlyphs[at(row, col).ch];
  return text;
}

std::string ScreenImage::text() const {
  std::string all;
  for (int row = 0; row < kRows; ++row) {
    std::string line = row_text(row);
    line.erase(line.find_last_not_of(' ') + 1);
    if (row > 0) all += '\n';
    all += line;
  }
  return all;
}

}  // namespace kw::platform
