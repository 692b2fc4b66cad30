#pragma once
// The integer of the emulated machine's programs: every named number they keep and hand each
// other is a signed 16-bit integer, and arithmetic on it wraps as that machine's did.

#include <cstdint>

namespace kw {

using i16 = std::int16_t;

}  // namespace kw
