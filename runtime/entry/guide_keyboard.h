#pragma once
// The keyboard guide's picture of a layout: the keys as they lie in five rows, with the keys
// around them (Tab, Caps Lock, Shift, Enter, Backspace, Ctrl, Alt, AltGr and the space bar), and
// for each character the layout types the keys that light up.

#include <optional>
#include <string>

#include "keyboard/layout.h"
#include "platform/terminal/keyboard_guide.h"

namespace kw::runtime {

/// The picture of `layout`.
platform::GuideKeyboard guide_keyboard(const keyboard::Layout& layout);

/// The guide of the layout `value` names (see `CoursePlace::guide`): nothing when `value` is
/// empty, or names no layout that can be read (then `fault` says why).
std::optional<platform::GuideKeyboard> guide_named(const std::string& value, std::string& fault);

}  // namespace kw::runtime
