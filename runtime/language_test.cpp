#include "runtime/language.h"

#include <gtest/gtest.h>

#include "platform/translation.h"
#include "runtime/handover.h"
#include "tests/testkit/scratch.h"

namespace kw::runtime {
namespace {

TEST(Language, TheLearnersOwnElseTheCourses) {
  struct Case {
    LocaleEnvironment env;
    const char* course;
    const char* spoken;
  };
  const Case cases[] = {
      {{}, "", "C"},
      {{}, "fr", "fr"},
      {{"", "", "", "de_DE.UTF-8"}, "fr", "de_DE.UTF-8"},
      {{"", "", "fr_FR.UTF-8", "de_DE.UTF-8"}, "", "fr_FR.UTF-8"},
      {{"", "C", "fr_FR.UTF-8", "de_DE.UTF-8"}, "", "C"},  // LC_ALL above the others
      {{"pt:fr", "", "", "de_DE.UTF-8"}, "", "pt:fr"},     // LANGUAGE in place of the locale
      // gettext ignores LANGUAGE in the C locale: the learner has chosen no language.
      {{"pt:fr", "", "", "C"}, "fr", "fr"},
      {{"pt:fr", "POSIX", "", ""}, "", "C"},
      {{"", "", "", "C.UTF-8"}, "fr", "fr"},
      // ...but takes it in the C locale of UTF-8, the one a system without French has.
      {{"fr", "", "", "C.UTF-8"}, "", "fr"},
      {{"en", "C.UTF-8", "", ""}, "fr", "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chosen_languages(c.env, c.course), c.spoken)
        << c.env.language << "|" << c.env.lc_all << "|" << c.env.lc_messages << "|" << c.env.lang
        << " course " << c.course;
  }
}

TEST(Language, CataloguesOfABuildTreeOrAnInstallation) {
  namespace fs = std::filesystem;
  const fs::path root = testkit::scratch_path("catalogues");
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "libexec" / "keywise");
  EXPECT_EQ(catalogue_directory(root / "bin"), fs::path());
  EXPECT_EQ(catalogue_directory(fs::path()), fs::path());
  fs::create_directories(root / "share" / "locale");
  EXPECT_EQ(catalogue_directory(root / "bin"), root / "share" / "locale");
  EXPECT_EQ(catalogue_directory(root / "libexec" / "keywise"), root / "share" / "locale");
  fs::create_directories(root / "locale");  // a build tree's
  EXPECT_EQ(catalogue_directory(root / "bin"), root / "locale");
  fs::remove_all(root);
}

// The build's own French catalogue, in the C locale of UTF-8 as this machine may have no
// French locale.
TEST(Language, SpeaksTheChosenLanguageOrAsWritten) {
  const std::filesystem::path built = catalogue_directory(executable_directory());
  ASSERT_FALSE(built.empty()) << "no catalogues beside " << executable_directory();
  speak("fr", built);
  EXPECT_STREQ(_("Press any key "), "Appuyez sur une touche ");
  EXPECT_STREQ(ngettext("%d race", "%d races", 2), "%d races");  // not translated: as written
  speak("eo:fr_CA", built);  // no Esperanto: the next in the list, French by its language
  EXPECT_STREQ(_("Press any key "), "Appuyez sur une touche ");
  speak("de", built);  // a language of no catalogue
  EXPECT_STREQ(_("Press any key "), "Press any key ");
  const std::filesystem::path empty = testkit::scratch_path("no_catalogues");
  std::filesystem::create_directories(empty);
  speak("fr", empty);
  EXPECT_STREQ(_("Press any key "), "Press any key ");
  speak("C", built);
  EXPECT_STREQ(_("Press any key "), "Press any key ");
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace kw::runtime
