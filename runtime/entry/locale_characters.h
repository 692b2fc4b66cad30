#pragma once
// Which characters of a course the terminal's locale can neither show nor type: the terminal
// shows and sends characters in the locale's character set, so a character the set lacks is
// drawn as a stand-in and its key never arrives.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kw::runtime {

struct LocaleCharacters {
  std::string locale;   ///< LC_ALL, LC_CTYPE or LANG as set, "C" when none is
  std::string charset;  ///< the locale's character set, as the C library names it
  /// Of the code page 437 codes asked about, those the set lacks, each with its Unicode
  /// character, in the order asked.
  std::vector<std::pair<std::uint8_t, char32_t>> lacking;
};

/// The locale in force and which of `codes` (code page 437) its character set lacks.
LocaleCharacters locale_characters(const std::vector<std::uint8_t>& codes);

}  // namespace kw::runtime
