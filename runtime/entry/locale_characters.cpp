/*
 * Reports the locale setting in force and which code page 437 characters its character set cannot
 * encode. Each code goes through UTF-8 to a Unicode character, and an empty result from the
 * locale's encoder marks that character as lacking.
 */
#include "runtime/entry/locale_characters.h"

#include <cstdlib>
#include <optional>

#include "platform/screen_image.h"
#include "platform/terminal/charset.h"

namespace kw::runtime {

LocaleCharacters locale_characters(const std::vector<std::uint8_t>& codes) {
  LocaleCharacters out;
  out.locale = "C";
  // This is the C library's order of precedence, and an empty value counts as unset: an empty
  // LC_ALL with LANG=C gives "LANG=C".
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
      out.locale = std::string(variable) + "=" + value;
      break;
    }
  }
  const platform::Charset charset = platform::Charset::of_locale();
  out.charset = charset.name();
  const platform::Charset utf8;
  for (const std::uint8_t code : codes) {
    const std::string bytes = platform::cp437_to_utf8(code);
    std::optional<char32_t> code_point;
    utf8.decode(bytes, true, code_point);
    if (code_point && charset.encode(*code_point).empty())
      out.lacking.emplace_back(code, *code_point);
  }
  return out;
}

}  // namespace kw::runtime
