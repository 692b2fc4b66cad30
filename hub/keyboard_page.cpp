/*
 * Runs the page on which the learner picks a layout or switches the guide. Each round redraws the
 * whole page from the current choice, waits for one key, and builds the wanted choice as a copy.
 * The copy takes effect only once it is written to the user's directory, so what the page shows
 * and returns agrees with what is kept.
 */
#include "hub/keyboard_page.h"

#include <algorithm>

#include "formats/cp437_text.h"
#include "hub/hub_screen.h"
#include "hub/keyboard_choice.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

// One key press chooses a layout, so only the digits 1 to 9 can number them; draw and the key
// check must use the same limit.
constexpr std::size_t kMostShown = 9;

void draw(HubScreen& screen, const keyboard::LayoutList& layouts, const KeyboardChoice& choice,
          const std::string& note) {
  screen.begin_page(_("Your keyboard"));
  screen.say(4, 4, Look::kNormal, _("The layout of the keyboard you type on. The keyboard guide"));
  screen.say(5, 4, Look::kNormal,
             _("under the screen and the map of the keys you miss follow it."));
  int row = 7;
  const std::size_t shown = std::min(layouts.layouts.size(), kMostShown);
  for (std::size_t i = 0; i < shown; ++i) {
    const keyboard::Layout& layout = layouts.layouts[i];
    const bool chosen = layout.name == choice.layout;
    screen.text(row, 4, Look::kKey, std::to_string(i + 1));
    // Byte 0x10 is the right-pointing triangle of code page 437. It goes through text, as it is
    // already in that code page and not UTF-8.
    screen.text(row, 6, Look::kFigure, chosen ? "\x10" : " ");
    screen.text(row, 8, chosen ? Look::kFigure : Look::kNormal,
                formats::shown_in_cp437(layout.title));
    screen.text(row++, 52, Look::kNormal, formats::shown_in_cp437(layout.name));
  }
  // With 11 layouts, nine are listed and this line says "and 2 more".
  if (layouts.layouts.size() > shown) {
    screen.say(row++, 8, Look::kNormal,
               platform::printed(_("and %zu more: start keywise --layout NAME"),
                                 layouts.layouts.size() - shown));
  }
  ++row;
  screen.text(row, 4, Look::kKey, "G");
  screen.say(row++, 8, Look::kNormal,
             choice.guide ? _("The keyboard guide under the screen: on")
                          : _("The keyboard guide under the screen: off"));
  screen.say(row++, 8, Look::kNormal, _("(where the terminal has 8 rows to spare below it)"));
  if (!layouts.faults.empty()) {
    screen.say(++row, 4, Look::kNormal, _("Left out, as it cannot be read:"));
    // Cut after the conversion, when a byte is a character: 76 of them from column 4 end at column
    // 79, inside the page. Only the first fault is shown.
    screen.text(++row, 4, Look::kNormal,
                formats::shown_in_cp437(layouts.faults.front()).substr(0, 76));
  }
  if (!note.empty()) screen.text(22, 4, Look::kFigure, formats::shown_in_cp437(note).substr(0, 76));
}

}  // namespace

std::optional<KeyboardChoice> choose_keyboard_page(runtime::Runtime& rt,
                                                   const runtime::SharedBlock& block,
                                                   const std::filesystem::path& config_dir) {
  HubScreen screen(rt, block);
  const keyboard::LayoutList layouts =
      keyboard::available_layouts(user_layout_directory(config_dir));
  std::vector<std::string> problems;
  KeyboardChoice choice =
      remembered_keyboard(config_dir, layouts, locale_of_environment(), problems);
  // Shows the first problem of the kept file until a choice is written, which clears it.
  std::string note = problems.empty() ? "" : problems.front();
  bool changed = false;
  for (;;) {
    draw(screen, layouts, choice, note);
    const std::string key = screen.wait_key(_("Your choice (other keys: back) > "));
    const std::size_t shown = std::min(layouts.layouts.size(), kMostShown);
    KeyboardChoice wanted = choice;
    // "3" gives index 2, the third layout. With six layouts "9" gives 8, which is not below 6, so
    // it goes back like any other key.
    if (key.size() == 1 && key[0] >= '1' && static_cast<std::size_t>(key[0] - '1') < shown) {
      wanted.layout = layouts.layouts[static_cast<std::size_t>(key[0] - '1')].name;
    } else if (key.size() == 1 && (key[0] | 0x20) == 'g') {
      wanted.guide = !choice.guide;
    } else {
      return changed ? std::optional(choice) : std::nullopt;
    }
    std::string error;
    if (remember_keyboard(config_dir, wanted, error)) {
      // Compared before choice is replaced. Picking the layout already in use writes the file
      // again but does not count as a change.
      changed = changed || !(wanted == choice);
      choice = wanted;
      note.clear();
    } else {
      note = _("The choice could not be kept: ") + error;
    }
  }
}

}  // namespace kw::hub
