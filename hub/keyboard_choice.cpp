/*
 * Keeps the learner's layout and guide setting in a small text file and works out what follows
 * from them. Reading starts from the defaults, lets the locale replace the layout, then lets each
 * good line of the file replace one field, so a bad file still yields a usable choice. The
 * layout's name then picks the variant of a course and the guide handed to other programs.
 */
#include "hub/keyboard_choice.h"

#include <algorithm>
#include <cstdlib>

#include "hub/course_directory.h"
#include "platform/translation.h"
#include "runtime/regular_file.h"

namespace kw::hub {
namespace fs = std::filesystem;
namespace {

constexpr char kChoiceName[] = "keyboard";  ///< in the user's directory
constexpr std::size_t kLongestChoiceFile = 4096;

}  // namespace

fs::path user_layout_directory(const fs::path& config_dir) {
  return config_dir / "layouts";
}

KeyboardChoice remembered_keyboard(const fs::path& config_dir, const keyboard::LayoutList& layouts,
                                   const std::string& locale, std::vector<std::string>& problems) {
  KeyboardChoice choice;
  if (auto by_locale = keyboard::layout_for_locale(layouts, locale)) choice.layout = *by_locale;
  const fs::path file = config_dir / kChoiceName;
  std::error_code missing;
  // symlink_status looks at the link, not its target: a dangling link counts as present and goes
  // on to the read instead of passing for no choice.
  if (!fs::exists(fs::symlink_status(file, missing))) return choice;
  std::string fault;
  const auto text = runtime::read_regular_file(file, fault, kLongestChoiceFile);
  if (!text) {
    problems.push_back(file.string() + ": " + fault);
    return choice;
  }
  int number = 0;
  for (std::size_t at = 0; at < text->size();) {
    // A last line without a newline ends at the size of the text. For "guide on" alone, end is 8
    // and at becomes 9, which ends the loop.
    const std::size_t end = std::min(text->find('\n', at), text->size());
    const std::string line = text->substr(at, end - at);
    at = end + 1;
    ++number;
    const auto fail = [&](const std::string& message) {
      problems.push_back(file.string() + ":" + std::to_string(number) + ": " + message);
    };
    // The name is all that follows the seven characters of "layout ", trailing blanks included. Of
    // several good lines the last one wins.
    if (line.starts_with("layout ")) {
      const std::string name = line.substr(7);
      if (keyboard::layout_named(layouts, name))
        choice.layout = name;
      else
        fail(platform::printed(_("no layout is named \"%s\" (keywise layouts lists them)"),
                               name.c_str()));
    } else if (line == "guide on" || line == "guide off") {
      choice.guide = line == "guide on";
    } else if (!line.empty()) {
      fail(_("neither \"layout NAME\" nor \"guide on\" or \"guide off\""));
    }
  }
  return choice;
}

bool remember_keyboard(const fs::path& config_dir, const KeyboardChoice& choice,
                       std::string& error) {
  // Both lines are written each time, in the form remembered_keyboard reads, so a change of one
  // setting must pass in the other one unchanged.
  return write_whole(config_dir / kChoiceName,
                     "layout " + choice.layout + "\nguide " + (choice.guide ? "on" : "off") + "\n",
                     error);
}

std::string locale_of_environment() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // A variable set to nothing counts as unset: with LC_ALL empty and LANG=de_DE, the answer is
    // de_DE.
    if (const char* value = std::getenv(variable); value && *value) return value;
  }
  return "";
}

keyboard::Layout chosen_layout(const fs::path& config_dir) {
  const keyboard::LayoutList layouts =
      keyboard::available_layouts(user_layout_directory(config_dir));
  std::vector<std::string> problems;
  const KeyboardChoice choice =
      remembered_keyboard(config_dir, layouts, locale_of_environment(), problems);
  if (const keyboard::Layout* layout = keyboard::layout_named(layouts, choice.layout))
    return *layout;
  // Dereferenced unchecked, so the shipped layouts must include kDefaultLayout.
  return *keyboard::layout_named(keyboard::shipped_layouts(), keyboard::kDefaultLayout);
}

std::optional<std::string> keyboard_variant(const std::vector<InstalledCourse>& installed,
                                            const std::string& course, const std::string& layout) {
  const std::string name = course + "-" + layout;
  for (const InstalledCourse& one : installed) {
    if (!course.empty() && one.info.name == name) return name;
  }
  return std::nullopt;
}

std::vector<InstalledCourse> without_keyboard_variants(std::vector<InstalledCourse> installed) {
  const keyboard::LayoutList layouts = keyboard::shipped_layouts();
  // A course is a variant only beside its base: "home-row-dvorak" is dropped when "home-row" is
  // installed too, and stays on offer when it is not. The lambda searches the whole of installed,
  // so the result goes to a second vector and installed stays intact meanwhile.
  const auto variant = [&](const InstalledCourse& course) {
    return std::any_of(installed.begin(), installed.end(), [&](const InstalledCourse& base) {
      return std::any_of(layouts.layouts.begin(), layouts.layouts.end(),
                         [&](const keyboard::Layout& layout) {
                           return course.info.name == base.info.name + "-" + layout.name;
                         });
    });
  };
  std::vector<InstalledCourse> chosen;
  for (const InstalledCourse& course : installed) {
    if (!variant(course)) chosen.push_back(course);
  }
  return chosen;
}

std::string guide_handed_on(const KeyboardChoice& choice, const keyboard::LayoutList& layouts) {
  const keyboard::Layout* layout = keyboard::layout_named(layouts, choice.layout);
  if (!choice.guide || layout == nullptr) return "";
  // An absolute file marks a layout of the user's own, which goes by its path; the others go by
  // name.
  return fs::path(layout->file).is_absolute() ? layout->file : layout->name;
}

}  // namespace kw::hub
