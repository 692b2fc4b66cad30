// The notice a terminal too small for the screen shows instead, in the language `keywise`
// speaks and in the terminal's character set: its lines hold no more characters than the
// terminal is wide, and a letter the set lacks is shown without its accent, never as "?" or as
// the bytes of another set.

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/screen_painter.h"
#include "runtime/handover.h"
#include "runtime/language.h"

namespace kw {
namespace {

TEST(SmallTerminalNotice, FitsItsWidthInEachLanguageAndCharacterSet) {
  const std::filesystem::path catalogues =
      runtime::catalogue_directory(runtime::executable_directory());
  ASSERT_FALSE(catalogues.empty());
  struct Case {
    const char* languages;
    const char* set;
    const char* window;  // "window" as the notice writes it in this set
  };
  const Case cases[] = {
      {"C", "UTF-8", "window"},
      {"C", "ANSI_X3.4-1968", "window"},
      {"fr", "UTF-8", "fen\u00eatre"},
      {"fr", "ISO-8859-1", "fen\xeatre"},
      {"fr", "ANSI_X3.4-1968", "fenetre"},
  };
  platform::TerminalCaps caps;
  caps.cup = "|";  // each line of the notice starts with a move
  platform::ScreenImage image;
  image.cells.assign(platform::ScreenImage::kRows * image.cols, platform::Cell{});
  for (const Case& c : cases) {
    runtime::speak(c.languages, catalogues);
    const platform::Charset charset(c.set);
    platform::ScreenPainter painter(caps, charset);
    const std::string notice = painter.paint(image, 25, 30);
    runtime::speak("C", catalogues);
    const std::string where = std::string(c.languages) + ", " + c.set + ": " + notice;
    EXPECT_NE(notice.find(c.window), std::string::npos) << where;
    EXPECT_EQ(notice.find('?'), std::string::npos) << where;
    std::size_t characters = 0;
    for (std::size_t at = notice.find('|') + 1; at <= notice.size(); ++at) {
      if (at == notice.size() || notice[at] == '|') {
        EXPECT_LE(characters, 30u) << where;
        characters = 0;
      } else if (!charset.utf8() || (static_cast<unsigned char>(notice[at]) & 0xC0) != 0x80) {
        ++characters;
      }
    }
  }
}

}  // namespace
}  // namespace kw
