#pragma once
// How the hub's pages write numbers: the decimal mark and the mark between groups of thousands
// of the learner's locale (LC_NUMERIC as the environment sets it), or where the system lacks
// that locale or the learner set none, those of the language spoken. The journal and
// `keywise progress --csv` keep their own format whatever the locale.

#include <string>
#include <string_view>

namespace kw::hub {

/// Both marks in code page 437, as the pages show them.
struct NumberStyle {
  std::string decimal_mark = ".";
  std::string group_mark;  ///< empty: the digits are not grouped
  bool operator==(const NumberStyle&) const = default;
};

/// The style of the locale named `locale` (the first of LC_ALL, LC_NUMERIC and LANG that is
/// set), where the system has it and it names a language; else of the language spoken.
NumberStyle number_style_of(std::string_view locale);
/// As `number_style_of` for the running program's environment.
NumberStyle number_style();

/// `style` with its marks in UTF-8, for a page shown elsewhere than on the PC's screen.
NumberStyle in_utf8(const NumberStyle& style);

/// `tenths` / 10 with one decimal, "-3.5" or "1 234,5".
std::string decimal_text(long tenths, const NumberStyle& style);
/// `value` with its digits grouped in thousands.
std::string whole_text(long value, const NumberStyle& style);

}  // namespace kw::hub
