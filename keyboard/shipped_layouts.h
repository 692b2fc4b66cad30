#pragma once
// The layouts shipped with Keywise: the files of keyboard/layouts/, built into the programs
// (shipped_layouts.cpp is made from them when the build is configured).

#include <array>
#include <string_view>

namespace kw::keyboard {

struct ShippedLayout {
  std::string_view file;  ///< as faults name it ("layouts/us.layout")
  std::string_view text;
};

extern const std::array<ShippedLayout, 6> kShippedLayouts;

}  // namespace kw::keyboard
