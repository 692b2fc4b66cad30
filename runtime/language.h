#pragma once
// The language `keywise` and `kwcourse` speak: the learner's own, as gettext reads it from the
// environment, or the language of the course where the learner has set none; and the catalogues
// of translations gettext takes it from.

#include <filesystem>
#include <string>
#include <string_view>

namespace kw::runtime {

/// The gettext domain of the programs' texts: its catalogues are keywise.mo.
inline constexpr char kTextDomain[] = "keywise";

/// The variables gettext reads the language from, as the environment holds them (empty: unset).
struct LocaleEnvironment {
  std::string language;     ///< LANGUAGE: a list of languages, "fr:de"
  std::string lc_all;       ///< LC_ALL
  std::string lc_messages;  ///< LC_MESSAGES
  std::string lang;         ///< LANG
};

/// The variables of the running program's environment.
LocaleEnvironment locale_environment();

/// The languages to speak, as a list for gettext ("fr_FR.UTF-8", "fr:de"); "C" for the texts
/// as written (English). The locale of the messages is the first of LC_ALL, LC_MESSAGES and
/// LANG that is set; LANGUAGE, where it is set, chooses in its place unless that locale is "C"
/// or "POSIX" (gettext ignores LANGUAGE there, not in "C.UTF-8"); else a locale that names a
/// language (not "C.*") is the learner's; else the learner has set none and `course_language`
/// is spoken ("C" when it is empty).
std::string chosen_languages(const LocaleEnvironment& env, std::string_view course_language);

/// The catalogues beside the programs in `executable_dir`: a build tree's (`locale/`), else an
/// installation's (`share/locale/` of the prefix, for `bin/` and for `libexec/keywise/`).
/// Empty when none is there.
std::filesystem::path catalogue_directory(const std::filesystem::path& executable_dir);

/// Speaks `languages` (as `chosen_languages` gives them) from the catalogues of `catalogues`
/// from now on, in UTF-8. Where no catalogue of a language is found, or it lacks a text, the
/// text is shown as written. May be called again to change the language.
void speak(const std::string& languages, const std::filesystem::path& catalogues);

}  // namespace kw::runtime
