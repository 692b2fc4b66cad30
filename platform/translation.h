#pragma once
// The marks of the texts that `keywise` and `kwcourse` write, which gettext translates into
// the learner's language (see runtime/language.h for the choice of it). `_("text")` is the
// text in that language; `N_("text")` marks a text translated later, where it is shown;
// `ngettext(one, many, n)` the text for a count; `C_(context, text)` a text in a context. xgettext
// takes these marks into po/keywise.pot; a program that never chooses a language (`practice`,
// `setup`) gets every text as it is written. A text with figures or names in it is a printf format,
// so that a translation may place them where its language wants them ("%2$s ... %1$d"), and msgfmt
// checks that it keeps them.

#include <libintl.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#define _(text) ::gettext(text)
#define N_(text) text
/// `text` as translated in `context` (a literal naming where it is used: "decimal mark").
#define C_(context, text) ::kw::platform::context_gettext(context "\004" text, text)

namespace kw::platform {

/// The translation of the message `key` (context and text joined by EOT, as gettext's catalogues
/// keep a text in a context), else `text`.
inline const char* context_gettext(const char* key, const char* text) {
  const char* found = ::gettext(key);
  return found == key ? text : found;
}

/// The text of the printf `format` with its arguments (a translated format, as a rule).
[[gnu::format(printf, 1, 2)]] inline std::string printed(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
  va_end(again);
  return out;
}

}  // namespace kw::platform
