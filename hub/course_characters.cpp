/*
 * Finds the characters beyond ASCII in a course's race lines, and warns the learner when the
 * terminal lacks some. race_characters gives the codes found; go_on_without_characters takes the
 * lacking ones from its caller, sets them out in lines once, then draws the page again after each
 * key until one decides.
 */
#include "hub/course_characters.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "formats/cp437_text.h"
#include "formats/race_text.h"
#include "hub/hub_screen.h"
#include "platform/translation.h"
#include "runtime/regular_file.h"

namespace kw::hub {
namespace {

constexpr char kEnter = '\r';
constexpr char kEscape = 27;
constexpr std::size_t kLineWidth = 72;

// "è U+00E8": the character as the screen shows it and its Unicode number.
std::string named(std::uint8_t code, char32_t code_point) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code_point));
  // The first byte is a page 437 code already, so the text goes to the screen as it is, without
  // shown_in_cp437.
  return std::string(1, static_cast<char>(code)) + " " + number;
}

// The command that starts Keywise in a UTF-8 locale: it sets the variable that chose the locale
// in force ("LC_ALL=C" is set over LANG's choice), or LANG where none is set.
std::string utf8_start(const std::string& locale) {
  const std::size_t equals = locale.find('=');
  return (equals == std::string::npos ? std::string("LANG") : locale.substr(0, equals)) +
         "=C.UTF-8 keywise";
}

}  // namespace

std::vector<std::uint8_t> race_characters(const runtime::FileTable& files) {
  // One mark for each byte value, so a character met often is listed once and the codes come out
  // in order.
  std::vector<bool> seen(256, false);
  for (const formats::RaceTextFile& race : formats::kRaceTextFiles) {
    std::string why;
    const std::optional<std::string> bytes =
        runtime::read_regular_file(files.resolve(race.name), why);
    if (!bytes) continue;
    // char may be signed, and 0x82 would then be a negative index without the cast.
    for (const char c : *bytes) seen[static_cast<unsigned char>(c)] = true;
  }
  std::vector<std::uint8_t> codes;
  for (int code = 128; code < 256; ++code) {
    if (seen[static_cast<std::size_t>(code)]) codes.push_back(static_cast<std::uint8_t>(code));
  }
  return codes;
}

bool go_on_without_characters(runtime::Runtime& rt, const runtime::SharedBlock& block,
                              const std::string& locale, const std::string& charset,
                              const std::vector<std::pair<std::uint8_t, char32_t>>& lacking) {
  std::vector<std::string> characters{""};
  for (const auto& [code, code_point] : lacking) {
    const std::string item = named(code, code_point);
    // The 3 is the gap between items. "é U+00E9" takes 8 bytes here, so six items make 63; a
    // seventh would need 74, more than 72, and starts a new line.
    if (characters.back().size() + item.size() + 3 > kLineWidth) characters.emplace_back();
    characters.back() += (characters.back().empty() ? "" : "   ") + item;
  }
  for (;;) {
    HubScreen screen(rt, block);
    screen.begin_page(_("Characters this terminal cannot show or type"));
    int row = 4;
    const auto line = [&](Look look, const std::string& text) {
      screen.text(row++, 4, look, formats::shown_in_cp437(text));
    };
    line(Look::kNormal, _("The race lines of this course hold characters that the locale"));
    line(Look::kNormal, platform::printed(_("in force (%s, character set %s) lacks:"),
                                          locale.c_str(), charset.c_str()));
    ++row;
    for (const std::string& text : characters) screen.text(row++, 6, Look::kFigure, text);
    ++row;
    line(Look::kNormal, _("The screen shows other characters in their place, and their keys"));
    line(Look::kNormal, _("never arrive, so these letters cannot be typed in a race."));
    ++row;
    line(Look::kNormal, _("A UTF-8 locale serves: quit, and start Keywise again as"));
    screen.text(row++, 6, Look::kKey, utf8_start(locale));
    line(Look::kNormal, _("(or with your own language's, such as fr_FR.UTF-8)."));
    const std::string key = screen.wait_key(_("Enter: go on with this course   Esc: back "));
    // An empty key reads as a zero character here, which matches neither test, so the page is
    // drawn again as for other keys.
    if (key[0] == kEnter || key[0] == ' ') return true;
    if (key[0] == kEscape) return false;
  }
}

}  // namespace kw::hub
