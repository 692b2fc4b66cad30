#pragma once
// Whole numbers in course files and sources. The checks are stricter than the programs: the
// run-time takes the value of whatever number a field begins with (so "1a" reads as 1), while a
// course must hold the number alone.

#include <optional>
#include <string>

namespace kw::formats {

/// The value of a field that must be a whole number (blanks around it allowed), or nothing.
std::optional<long> whole_number(const std::string& text);

}  // namespace kw::formats
