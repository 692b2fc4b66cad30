#pragma once
// Whole numbers of the figures the programs show, worked out here rather than by the maths
// library: these are all the programs would call of it, and a library not loaded is memory
// every start is spared.

namespace kw::platform {

/// `value` rounded to the nearest whole number, a half away from zero (as std::lround does),
/// for values within the range of long.
constexpr long rounded(double value) {
  const auto whole = static_cast<long>(value);  // towards zero
  // Exact: a double and its whole part differ by a fraction its own bits hold.
  const double rest = value - static_cast<double>(whole);
  return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

/// The greatest whole number not above `value` (as std::floor), within the range of long.
constexpr long floored(double value) {
  const auto whole = static_cast<long>(value);  // towards zero
  return static_cast<double>(whole) > value ? whole - 1 : whole;
}

}  // namespace kw::platform
