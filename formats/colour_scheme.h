#pragma once
// A colour scheme file "CTABLEn.DAT": 31 numbers, the colours and attributes of the screens.

#include <array>

#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

/// Number of values in a colour scheme file.
inline constexpr int kColourSlots = 31;

/// Values 1..31 of a colour scheme (index value - 1).
using ColourValues = std::array<i16, kColourSlots>;

/// Reads the 31 values of the colour scheme open under `number`, as the run-time reads numeric
/// fields (error 62 when the file ends before value 31, naming the line).
ColourValues read_colour_values(runtime::FileTable& files, int number);

}  // namespace kw::formats
