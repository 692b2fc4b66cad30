#pragma once
// The keyboard the learner types on: the layout chosen ("Your keyboard" in the Keywise menu,
// `keywise --layout NAME`) and whether the keyboard guide is drawn under the screen, kept in the
// user's directory ("keyboard") for the next start. Before any choice the layout follows the
// locale where that is plain (fr -> French, de -> German, en_GB -> UK), else it is US.

#include <filesystem>
#include <string>
#include <vector>

#include "hub/course_directory.h"
#include "keyboard/layout_files.h"

namespace kw::hub {

struct KeyboardChoice {
  std::string layout = keyboard::kDefaultLayout;  ///< a layout's name
  bool guide = true;                              ///< the keyboard guide under the screen
  bool operator==(const KeyboardChoice&) const = default;
};

/// The user's layouts: "layouts" in `config_dir`.
std::filesystem::path user_layout_directory(const std::filesystem::path& config_dir);

/// The choice kept in `config_dir` ("layout NAME" and "guide on" or "guide off", a line each);
/// where there is none, or it names a layout not in `layouts`, the layout of `locale` (see
/// `keyboard::layout_for_locale`) or US. A line it cannot take is a "FILE:LINE: message" in
/// `problems` and changes nothing.
KeyboardChoice remembered_keyboard(const std::filesystem::path& config_dir,
                                   const keyboard::LayoutList& layouts, const std::string& locale,
                                   std::vector<std::string>& problems);

/// Keeps `choice` in `config_dir` for the next start. False, with the cause in `error`.
bool remember_keyboard(const std::filesystem::path& config_dir, const KeyboardChoice& choice,
                       std::string& error);

/// The locale that names the keyboard by default: LC_ALL, else LC_CTYPE, else LANG.
std::string locale_of_environment();

/// The layout chosen in `config_dir` (see `remembered_keyboard`), with the user's layouts.
keyboard::Layout chosen_layout(const std::filesystem::path& config_dir);

/// The course started in place of the installed course `course` on the keyboard `layout`: the
/// installed course named "COURSE-LAYOUT" (such as "home-row-dvorak", whose first level trains
/// that layout's home row), where there is one.
std::optional<std::string> keyboard_variant(const std::vector<InstalledCourse>& installed,
                                            const std::string& course, const std::string& layout);

/// `installed` without the courses that stand in for another on a keyboard (see
/// `keyboard_variant`, with the shipped layouts): the learner chooses the course, and the
/// keyboard chooses its variant.
std::vector<InstalledCourse> without_keyboard_variants(std::vector<InstalledCourse> installed);

/// The keyboard guide the programs are started with on `choice` (see `runtime::CoursePlace`):
/// a shipped layout by its name, a user's by its file; empty when the guide is off or the
/// layout is not in `layouts`.
std::string guide_handed_on(const KeyboardChoice& choice, const keyboard::LayoutList& layouts);

}  // namespace kw::hub
