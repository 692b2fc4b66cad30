#include "hub/hub_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "formats/course_info.h"
#include "formats/cp437_text.h"
#include "hub/class_join.h"
#include "hub/class_join_page.h"
#include "hub/course_directory.h"
#include "hub/hub_screen.h"
#include "hub/keyboard_choice.h"
#include "hub/keyboard_page.h"
#include "hub/progress_pages.h"
#include "hub/settings_page.h"
#include "hub/weak_course.h"
#include "journal/class_copy.h"
#include "journal/key_model.h"
#include "platform/translation.h"
#include "runtime/handover.h"

namespace kw::hub {
namespace {

// Shows `lines` (UTF-8; a line may hold several, a translation's lines apart) under the title
// in the course's colours and waits for one key, which it returns.
std::string show_page(runtime::Runtime& rt, const runtime::SharedBlock& block,
                      std::string_view title, const std::vector<std::string>& lines,
                      std::string_view prompt) {
  HubScreen screen(rt, block);
  screen.begin_page(title);
  int row = 4;
  for (const std::string& text : lines) {
    std::string_view rest = text;
    do {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      screen.say(row++, 4, Look::kNormal, rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    } while (!rest.empty());
  }
  return screen.wait_key(prompt);
}

// What Keywise is, after the title and the line of what it trains of the course it is in (its
// "course.txt", when the course has one).
void show_about(runtime::Runtime& rt, const runtime::SharedBlock& block) {
  std::vector<std::string> lines;
  std::string unread;
  if (auto info = formats::read_course_info(rt.files().directory(), unread)) {
    lines = {platform::printed(_("This course: %s"), info->title.c_str()), "  " + info->about, ""};
  }
  lines.insert(
      lines.end(),
      {_("Keywise teaches touch typing in short lessons."), "",
       _("The lessons end in a race: copy six lines of text\n"
         "before the chaser catches your cursor. Every word\n"
         "you finish scores; every wrong key costs points."),
       "",
       _("The tutorial explains the ideas behind word processing,\n"
         "one page at a time."),
       "", platform::printed(_("Sound output: %s"), rt.pc().host().sound_output().c_str())});
  show_page(rt, block, _("About Keywise"), lines, _("Press any key "));
}

void show_keys_help(runtime::Runtime& rt, const runtime::SharedBlock& block) {
  show_page(
      rt, block, _("Control keys"),
      {_("Hold Ctrl and press the letter, anywhere in the course:"), "",
       _("Ctrl+A   the list of control keys"), _("Ctrl+B   start the lesson or the tutorial again"),
       _("Ctrl+D   leave the course for this Keywise menu"),
       _("Ctrl+E   back to the course's main menu"), _("Ctrl+N   on to the next page"),
       _("Ctrl+R   pace of the displays, sound on or off"), "", _("Ctrl+C   stop Keywise at once")},
      _("Press any key "));
}

// The installed courses, one key each; a key picks one, which the next start of the hub takes
// (it is remembered, and the hub starts again in its directory). Any other key goes back.
void choose_course(runtime::Runtime& rt, const runtime::SharedBlock& block) {
  std::vector<std::string> problems;
  const std::vector<InstalledCourse> courses =
      without_keyboard_variants(installed_courses(runtime::executable_directory(), problems));
  std::vector<std::string> lines;
  const std::size_t shown = std::min<std::size_t>(courses.size(), 9);
  std::error_code ec;
  const std::filesystem::path& here = rt.files().directory();
  for (std::size_t i = 0; i < shown; ++i) {
    const bool current = std::filesystem::equivalent(here, courses[i].directory, ec);
    // A course's name, title and line of what it trains are UTF-8, as its sources are.
    lines.push_back(std::to_string(i + 1) + "   " + courses[i].info.title +
                    (current ? _("   (the course you are in)") : ""));
    lines.push_back("    " + courses[i].info.about);
  }
  if (courses.empty()) lines.push_back(_("No courses are installed beside Keywise."));
  const std::string key =
      show_page(rt, block, _("Choose a course"), lines, _("Your choice (other keys: back) > "));
  const std::size_t pick = key.size() == 1 && key[0] >= '1' && key[0] <= '9'
                               ? static_cast<std::size_t>(key[0] - '1')
                               : shown;
  if (pick >= shown) return;
  std::string error;
  if (!remember_course(user_config_directory(), courses[pick].info.name, error)) {
    show_page(rt, block, _("Choose a course"), {_("The choice could not be kept:"), error},
              _("Press any key "));
    return;
  }
  rt.chain("KWHUB", {}, courses[pick].directory);  // a fresh start, on the course chosen
}

// The time of the runtime's clock, as the races' times are counted.
std::int64_t now_of(runtime::Runtime& rt) {
  return journal::seconds_of(rt.pc().host().local_time()).value_or(0);
}

// Writes the course of the keys due in `read` and starts `practice` on its lessons with `block`,
// its races recorded under the course's own name; where no key is due, or the course cannot be
// written, a page says so and the menu goes on.
void practise_weak_keys(runtime::Runtime& rt, const runtime::SharedBlock& block,
                        const std::filesystem::path& journal, const KeysRead& read) {
  const std::int64_t now = now_of(rt);
  const WeakKeys keys = weak_keys_at(read, now);
  std::vector<std::string> why;
  std::string error;
  if (!keys.ok()) {
    why = {_("The record of your keys could not be read:"), keys.error};
  } else if (keys.due.empty()) {
    why = {_("No key is due for practice."), "",
           _("Keywise keeps a record of every key of your races. A key is due\n"
             "when it is slower than the chaser of your last race, or missed\n"
             "often, or has not been typed for a while. Race on, and come back.")};
  } else if (const std::optional<WeakCourse> course =
                 weak_course_for(rt.files().directory(), journal, keys,
                                 chosen_layout(user_config_directory()), now, error)) {
    runtime::SharedBlock lessons = block;
    lessons.menu_choice = runtime::kLessons;
    rt.chain("practice", lessons, course->directory, course->name);
  } else {
    why = {_("The races for your weak keys could not be written:"), error};
  }
  show_page(rt, block, _("Practise my weak keys"), why, _("Press any key "));
}

// The menu's item of the class: joining one, or the one joined.
std::string class_item() {
  std::string error;
  const auto membership = journal::read_membership(user_membership_file(), error);
  return membership ? platform::printed(_("Your class: %s"), membership->folder.filename().c_str())
                    : std::string(_("Join a class"));
}

}  // namespace

void show_logo(runtime::Runtime& rt, const runtime::SharedBlock& block,
               const std::vector<std::string>& logo_lines) {
  HubScreen screen(rt, block);
  screen.begin_page("");
  int row = 8;
  for (const std::string& line : logo_lines) screen.text(row++, 15, Look::kFigure, line);
  screen.wait_key(_("     Press any key to begin "));
}

void run_hub_menu(runtime::Runtime& rt, runtime::SharedBlock block,
                  const std::filesystem::path& journal) {
  // Read at the menu's first showing, once a start of the hub: a race ends the hub, and
  // nothing else the menu leads to adds a key.
  std::optional<KeysRead> keys;
  for (;;) {
    switch (block.menu_choice) {
      case runtime::kLessons:
      case runtime::kTutorial:
        rt.chain("practice", block);
      case runtime::kRunSetup:
        rt.chain("setup", {});
      case runtime::kShowSettings:
        show_settings(rt, block);
        break;
      case runtime::kAboutCourse:
        show_about(rt, block);
        break;
      case runtime::kKeysHelp:
        show_keys_help(rt, block);
        break;
      default:
        break;
    }
    if (!keys) keys = read_keys_beside(journal);
    // TRANSLATORS: the letter before each item is its key: keep it.
    const std::string key =
        show_page(rt, block, "Keywise",
                  {_("L   Lessons and the typing race"), _("T   Word-processing tutorial"),
                   _("S   Setup: screen, sound and pace"), _("V   View my settings"),
                   _("C   Choose a course"), _("K   Your keyboard: its layout, the guide"),
                   _("P   Progress: your speed, accuracy and missed keys"),
                   "W   " + weak_keys_item(weak_keys_at(*keys, now_of(rt))), "J   " + class_item(),
                   _("A   About this course"), _("H   Help with the keys"), _("Q   Quit")},
                  _("Your choice > "));
    switch (key[0] | 0x20) {
      case 'l':
        block.menu_choice = runtime::kLessons;
        break;
      case 't':
        block.menu_choice = runtime::kTutorial;
        break;
      case 's':
        block.menu_choice = runtime::kRunSetup;
        break;
      case 'v':
        block.menu_choice = runtime::kShowSettings;
        break;
      case 'c':
        choose_course(rt, block);
        block.menu_choice = runtime::kHubMenu;
        break;
      case 'k':
        if (choose_keyboard_page(rt, block, user_config_directory())) rt.chain("KWHUB", {});
        block.menu_choice = runtime::kHubMenu;
        break;
      case 'a':
        block.menu_choice = runtime::kAboutCourse;
        break;
      case 'h':
        block.menu_choice = runtime::kKeysHelp;
        break;
      case 'p':
        show_journal_progress(rt, block, journal);
        block.menu_choice = runtime::kHubMenu;
        break;
      case 'w':
        practise_weak_keys(rt, block, journal, *keys);
        block.menu_choice = runtime::kHubMenu;
        break;
      case 'j':
        class_join_page(rt, block, user_membership_file(), journal);
        block.menu_choice = runtime::kHubMenu;
        break;
      case 'q':
        rt.end(0);
      default:
        block.menu_choice = runtime::kHubMenu;
        break;
    }
  }
}

}  // namespace kw::hub
