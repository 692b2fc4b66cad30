#include "runtime/language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <system_error>

// glibc's count of changes to the catalogues: a translation found once is kept until it moves,
// so a new language takes effect only then.
extern "C" int _nl_msg_cat_cntr;

namespace kw::runtime {
namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The C locale itself, where gettext ignores LANGUAGE (it takes it in "C.UTF-8" and the like).
bool is_plain_c(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX";
}

}  // namespace

LocaleEnvironment locale_environment() {
  return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::string chosen_languages(const LocaleEnvironment& env, std::string_view course_language) {
  const std::string& locale = !env.lc_all.empty()        ? env.lc_all
                              : !env.lc_messages.empty() ? env.lc_messages
                                                         : env.lang;
  if (!is_plain_c(locale) && !env.language.empty()) return env.language;
  // "C.UTF-8" and the like name no language either.
  if (!is_plain_c(locale) && !locale.starts_with("C.")) return locale;
  return course_language.empty() ? "C" : std::string(course_language);
}

std::filesystem::path catalogue_directory(const std::filesystem::path& executable_dir) {
  if (executable_dir.empty()) return {};
  for (const std::filesystem::path& dir :
       {executable_dir / ".." / "locale", executable_dir / ".." / "share" / "locale",
        executable_dir / ".." / ".." / "share" / "locale"}) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir.lexically_normal();
  }
  return {};
}

void speak(const std::string& languages, const std::filesystem::path& catalogues) {
  if (languages == "C") {
    std::setlocale(LC_MESSAGES, "C");
  } else {
    // gettext takes LANGUAGE only where the locale of the messages is not "C": the learner's
    // locale where the system has it, else the C locale of UTF-8, which every system of
    // today has (a learner's locale that was never generated still chooses the language).
    const char* locale = std::setlocale(LC_MESSAGES, "");
    if (locale == nullptr || std::string_view(locale) == "C" || std::string_view(locale) == "POSIX")
      std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", languages.c_str(), 1);
  }
  if (!catalogues.empty()) bindtextdomain(kTextDomain, catalogues.c_str());
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  textdomain(kTextDomain);
  ++_nl_msg_cat_cntr;
}

}  // namespace kw::runtime
