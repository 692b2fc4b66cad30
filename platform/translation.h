#pragma once
// The marks of the texts that `keywise` and `kwcourse` write, which gettext translates into
// the learner's language (see runtime/language.h for the choice of it). `_("text")` is the
// text in that language; `N_("text")` marks a text translated later, where it is shown;
// `ngettext(one, many, n)` the text for a count. xgettext takes these marks into
// po/keywise.pot; a program that never chooses a language (`practice`, `setup`) gets every
// text as it is written.

#include <libintl.h>

#define _(text) ::gettext(text)
#define N_(text) text
