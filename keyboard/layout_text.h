#pragma once
// The text form of a keyboard layout, one statement a line ('#' starts a comment line):
//
//   name fr                      the name it is chosen by: letters, digits, '-' and '_'
//   title French (AZERTY)        the name shown
//   locales fr fr_FR             locales it is the first choice for (optional)
//   row                          the next row of keys, from the numbers' row down (four rows)
//   key li f F đ                 a key of the row, left to right: its finger, then what it
//                                gives alone, with Shift and with AltGr (the last two optional)
//   dead ^ a=â e=ê space=^       what a dead key's accent and a second key give together
//
// Fingers: lp lr lm li (left little, ring, middle, index), ri rm rr rp (right). What a key
// gives is one character, "space", "none", or "dead" and the accent of a dead key ("dead^").

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "keyboard/layout.h"

namespace kw::keyboard {

/// The layout whose lines (without their line ends) `next` gives one at a time, false at the
/// end; nothing on the first fault, with `fault` set to "FILE:LINE: message" (`file` names the
/// file in it). A layout holds at most 1000 lines.
std::optional<Layout> read_layout_lines(const std::function<bool(std::string&)>& next,
                                        std::string_view file, std::string& fault);

/// The layout that `text` describes, as `read_layout_lines` reads it.
std::optional<Layout> parse_layout(std::string_view text, std::string_view file,
                                   std::string& fault);

}  // namespace kw::keyboard
