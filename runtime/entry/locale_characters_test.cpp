#include "runtime/entry/locale_characters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kw::runtime {
namespace {

// The variables of the locale as a test sets them, put back when it is done.
class LocaleVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleVariables, TheCLocaleLacksEveryCharacterBeyondAscii) {
  // é, è and a box corner of code page 437.
  const std::vector<std::uint8_t> codes = {0x82, 0x8A, 0xC9};
  ::setenv("LANG", "C", 1);
  const LocaleCharacters c = locale_characters(codes);
  EXPECT_EQ(c.locale, "LANG=C");
  EXPECT_EQ(c.charset, "ANSI_X3.4-1968");
  using Lacking = std::vector<std::pair<std::uint8_t, char32_t>>;
  EXPECT_EQ(c.lacking, (Lacking{{0x82, U'\u00e9'}, {0x8A, U'\u00e8'}, {0xC9, U'\u2554'}}));

  ::setenv("LC_ALL", "C.UTF-8", 1);  // over LANG
  const LocaleCharacters utf8 = locale_characters(codes);
  EXPECT_EQ(utf8.locale, "LC_ALL=C.UTF-8");
  EXPECT_EQ(utf8.lacking, Lacking{}) << utf8.charset;

  ::unsetenv("LC_ALL");
  ::unsetenv("LANG");
  EXPECT_EQ(locale_characters(codes).locale, "C");  // none set: the C library's own
}

}  // namespace
}  // namespace kw::runtime
