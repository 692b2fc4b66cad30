/*
 * Runs the "Join a class" page on the hub's screen. It reads the membership file first: a learner
 * in a class sees the folder and the name and may leave with L, anyone else types a folder and a
 * name and is joined. The work itself is done by join_class and leave_class, whose message is
 * shown before the page returns. Text is code page 437 on the screen and UTF-8 everywhere else, so
 * it is converted on each way in and out.
 */
#include "hub/class_join_page.h"

#include <optional>
#include <string>

#include "formats/cp437_text.h"
#include "hub/class_join.h"
#include "journal/class_copy.h"
#include "platform/screen_image.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr char kDelete = 127;
constexpr std::size_t kLongestAnswer = 240;
constexpr std::size_t kShownWidth = 70;  // a longer answer shows its end
constexpr const char* kTitle = N_("Join a class");

// A line typed in after `label` on `row`, beginning as `text`: Enter takes it, Esc gives
// nothing. What is typed is code page 437, the answer UTF-8.
std::optional<std::string> typed_line(HubScreen& screen, int row, const std::string& label,
                                      std::string text) {
  // `shown` holds one byte for each character, so that pop_back rubs out a whole letter; in UTF-8
  // it would cut "ë" in half.
  std::string shown = formats::shown_in_cp437(text);
  for (;;) {
    screen.say(row, 4, Look::kNormal, label);
    // With 100 characters typed, the first 30 are left out and the last 70 shown, so the end being
    // typed stays in sight.
    const std::string tail = shown.substr(shown.size() - std::min(shown.size(), kShownWidth));
    // The spaces fill the row to the same width each time and so wipe what a longer answer left
    // behind.
    screen.text(row + 1, 6, Look::kFigure,
                tail + "_" + std::string(kShownWidth - tail.size(), ' '));
    const std::string key = screen.wait_key(_("Enter: take it   Backspace: rub out   Esc: back "));
    if (key.size() != 1) continue;  // an extended key
    if (key[0] == kEscape) return std::nullopt;
    if (key[0] == kEnter) break;
    if (key[0] == kBackspace || key[0] == kDelete) {
      if (!shown.empty()) shown.pop_back();
    } else if (static_cast<unsigned char>(key[0]) >= ' ' && shown.size() < kLongestAnswer) {
      shown += key[0];
    }
  }
  std::string answer;
  for (const char c : shown) answer += platform::cp437_to_utf8(static_cast<std::uint8_t>(c));
  return answer;
}

void say_result(HubScreen& screen, const std::string& first, const std::string& message) {
  screen.begin_page(_(kTitle));
  screen.say(4, 4, Look::kNormal, first);
  // A long message runs over several rows.
  std::string rest = formats::shown_in_cp437(message);
  // Rows 6 to 21 hold 16 pieces of 74 characters, 1184 in all; the rest of a longer message is not
  // shown.
  for (int row = 6; !rest.empty() && row < 22; ++row) {
    screen.text(row, 4, Look::kFigure, rest.substr(0, 74));
    rest.erase(0, std::min<std::size_t>(74, rest.size()));
  }
  screen.wait_key(_("Press any key "));
}

}  // namespace

void class_join_page(runtime::Runtime& rt, const runtime::SharedBlock& block,
                     const std::filesystem::path& membership_file,
                     const std::filesystem::path& journal) {
  HubScreen screen(rt, block);
  std::string error;
  const std::optional<journal::ClassMembership> membership =
      journal::read_membership(membership_file, error);
  screen.begin_page(_(kTitle));
  if (membership) {
    screen.say(4, 4, Look::kNormal, _("You are in the class"));
    screen.text(5, 6, Look::kFigure, formats::shown_in_cp437(membership->folder.string()));
    // TRANSLATORS: between the class folder and the learner's name.
    screen.say(6, 4, Look::kNormal, _("as"));
    screen.text(7, 6, Look::kFigure, formats::shown_in_cp437(membership->name));
    screen.say(9, 4, Look::kNormal,
               _("Your races are copied to your folder there for the teacher."));
    // TRANSLATORS: L is the key, whatever the language.
    const std::string key = screen.wait_key(_("L: leave the class   other keys: back "));
    // Setting bit 20h turns 'L' (4Ch) into 'l' (6Ch), so both capitals and small letters leave the
    // class.
    if ((key[0] | 0x20) != 'l') return;
    std::string message;
    const bool left = leave_class(membership_file, message);
    say_result(screen, left ? _("Done.") : _("The class could not be left:"), message);
    return;
  }
  // A membership file that could not be read does not end the page: the reason stands on row 20
  // and the learner can join afresh.
  if (!error.empty()) screen.text(20, 4, Look::kNormal, formats::shown_in_cp437(error));
  screen.say(4, 4, Look::kNormal, _("Your teacher names the class folder, such as /srv/class-4b."));
  const std::optional<std::string> folder = typed_line(screen, 6, _("The class folder:"), {});
  if (!folder || folder->empty()) return;
  const std::optional<std::string> name = typed_line(
      screen, 9, _("Your name in the class (the name of your folder there):"), login_name());
  // Unlike an empty folder, which goes back, an empty name is handed on to join_class to be judged
  // there.
  if (!name) return;
  std::string message;
  const bool joined =
      join_class(membership_file, journal, *folder, *name, rt.pc().host().local_time(), message);
  say_result(screen, joined ? _("Done.") : _("The class could not be joined:"), message);
}

}  // namespace kw::hub
