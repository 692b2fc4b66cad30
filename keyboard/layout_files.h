#pragma once
// The layouts a learner can choose: the shipped ones (built into the programs from
// keyboard/layouts/) and the user's own files NAME.layout in their directory of layouts
// ($XDG_CONFIG_HOME/keywise/layouts). A user's layout of a shipped name takes its place.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/layout.h"

namespace kw::keyboard {

/// The name of the layout chosen when nothing else says which.
inline constexpr const char* kDefaultLayout = "us";

/// The layouts found, by name, and a "FILE:LINE: message" for each file that could not be read.
struct LayoutList {
  std::vector<Layout> layouts;
  std::vector<std::string> faults;
};

/// The shipped layouts, by name.
LayoutList shipped_layouts();

/// The shipped layouts and those in `user_dir` (a directory that does not exist holds none).
LayoutList available_layouts(const std::filesystem::path& user_dir);

/// The layout named `name` among `list`, if it is there.
const Layout* layout_named(const LayoutList& list, const std::string& name);

/// The layout that a locale's name (LC_ALL, LC_CTYPE or LANG: "fr_FR.UTF-8") plainly asks for:
/// the layout listing the language and territory ("en_GB"), else the language ("fr"). Nothing
/// for "C", "POSIX", an empty name or a language no layout lists.
std::optional<std::string> layout_for_locale(const LayoutList& list, const std::string& locale);

/// The layout that `value` of `runtime::kGuideVariable` names (a shipped layout's name or the
/// whole path of a user's layout file); nothing, with `fault`, when there is none.
std::optional<Layout> guide_layout(const std::string& value, std::string& fault);

/// The layout file `path`, read line by line through the reader of user files; nothing and
/// `fault` ("FILE:LINE: message", or "FILE: message" when it cannot be read).
std::optional<Layout> read_layout_file(const std::filesystem::path& path, std::string& fault);

}  // namespace kw::keyboard
