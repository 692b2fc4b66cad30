#pragma once
// The character set of the user's locale, in which the terminal shows and sends characters:
// UTF-8, or another set that the C library's iconv converts (ISO-8859-1, ASCII in the C
// locale...).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kw::platform {

class Charset {
 public:
  /// UTF-8.
  Charset() = default;
  /// The set `codeset` as iconv names it; a set that iconv does not know is taken as ASCII.
  explicit Charset(const std::string& codeset);
  /// The character set of the locale of LC_ALL, LC_CTYPE or LANG.
  static Charset of_locale();

  bool utf8() const { return utf8_; }
  /// The set's name as iconv knows it ("UTF-8" for the set of the default).
  std::string name() const { return codeset_.empty() ? "UTF-8" : codeset_; }
  /// The bytes of the Unicode character `code_point` in this set, or "" when it has none.
  std::string encode(char32_t code_point) const;
  /// Decodes the character that starts `bytes` (a byte of 128 or more: below, every set is
  /// ASCII) into `code_point` (nothing when it is no character of the set) and returns the
  /// bytes taken; 0 when `bytes` is only its start and more may come (`complete` false).
  std::size_t decode(std::string_view bytes, bool complete,
                     std::optional<char32_t>& code_point) const;

 private:
  bool utf8_ = true;
  std::string codeset_;
  bool single_byte_ = true;  ///< every character is one byte: `upper_` tells them
  std::array<std::optional<char32_t>, 128> upper_{};  ///< the characters of bytes 128 to 255
};

}  // namespace kw::platform
