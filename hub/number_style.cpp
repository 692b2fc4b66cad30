#include "hub/number_style.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

#include "formats/cp437_text.h"
#include "platform/screen_image.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

// A mark of the locale in code page 437; a blank of another width (the narrow no-break space
// of French) is the code page's no-break space, another character it lacks a blank.
std::string shown_mark(std::string_view mark) {
  const auto points = formats::utf8_code_points(mark);
  if (!points || points->size() != 1) return mark.empty() ? "" : " ";
  const int code = platform::unicode_to_cp437((*points)[0]);
  if (code < 0) return (*points)[0] == U'\u202F' ? "\xFF" : " ";
  return std::string(1, static_cast<char>(code));
}

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

NumberStyle number_style_of(std::string_view locale) {
  const bool named =
      !locale.empty() && locale != "C" && locale != "POSIX" && !locale.starts_with("C.");
  const locale_t numeric =
      named ? newlocale(LC_NUMERIC_MASK, std::string(locale).c_str(), locale_t{}) : locale_t{};
  if (numeric == locale_t{}) {
    // TRANSLATORS: the mark between groups of thousands in your language ("1 234": a blank),
    // or "none", where the learner's system has no locale of it.
    const std::string_view group = C_("thousands mark", "none");
    // TRANSLATORS: the decimal mark of your language ("," in French), as above.
    return {shown_mark(C_("decimal mark", ".")), group == "none" ? "" : shown_mark(group)};
  }
  NumberStyle style{shown_mark(nl_langinfo_l(RADIXCHAR, numeric)),
                    shown_mark(nl_langinfo_l(THOUSEP, numeric))};
  freelocale(numeric);
  return style;
}

NumberStyle number_style() {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    if (const std::string value = variable(name); !value.empty()) return number_style_of(value);
  }
  return number_style_of("");
}

NumberStyle in_utf8(const NumberStyle& style) {
  const auto utf8 = [](const std::string& mark) {
    std::string text;
    for (const char c : mark) text += platform::cp437_to_utf8(static_cast<std::uint8_t>(c));
    return text;
  };
  return {utf8(style.decimal_mark), utf8(style.group_mark)};
}

std::string whole_text(long value, const NumberStyle& style) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += style.group_mark;
    out += digits[i];
  }
  return out;
}

std::string decimal_text(long tenths, const NumberStyle& style) {
  const long whole = (tenths < 0 ? -tenths : tenths) / 10;
  return (tenths < 0 ? "-" : "") + whole_text(whole, style) + style.decimal_mark +
         std::to_string((tenths < 0 ? -tenths : tenths) % 10);
}

}  // namespace kw::hub
