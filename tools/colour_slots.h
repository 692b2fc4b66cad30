/*
 * Gives the values of a colour scheme their names by position, so that a fault can name the value
 * it means beside its number. The table is constant and fixed at compile time.
 */
#pragma once
// The 31 slots of a colour scheme file, in file order; "" marks a slot the programs do not use.

#include <array>
#include <string_view>

namespace kw::tools {

// The position is the meaning: index i names value i + 1, so keycap_colour at index 19 is value 20
// and left_erase_attr at index 30 is value 31. The empty names hold the places of values 9 to 19
// and 22 to 24; taking one out would shift every later name. The fixed size stops only a surplus
// entry: with one too few, the end is filled with an empty view, which reads as an unused slot.
constexpr std::array<std::string_view, 31> kColourSlots = {"normal_colour",
                                                           "keycap_text_colour",
                                                           "bright_colour",
                                                           "highlight_colour",
                                                           "normal_attr",
                                                           "selection_attr",
                                                           "panel_background",
                                                           "heading_colour",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "keycap_colour",
                                                           "title_colour",
                                                           "",
                                                           "",
                                                           "",
                                                           "drill_colour",
                                                           "panel_equals_attr",
                                                           "page_normal_attr",
                                                           "lesson_attr",
                                                           "right_erase_attr",
                                                           "page_highlight_attr",
                                                           "left_erase_attr"};

}  // namespace kw::tools
