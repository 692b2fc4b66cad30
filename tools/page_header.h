#pragma once
// The header of a lesson page read for the course check, with the problems met as numbered
// lines. The fixed positions are those of the lesson driver's own reader (formats/), so the
// builder, the checker and the driver keep one layout.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "formats/header_lines.h"

namespace kw::tools {

/// Reads the three header lines as the lesson driver does. Each problem met (a slice that is
/// not a number, a short prompt line, a missing end mark, a key list shorter than its count, a
/// count beyond the page's tables) goes to `problems`, naming the header line (3, 4 or 5 of
/// the group).
formats::HeaderFields decode_header(const std::array<std::string, 3>& lines,
                                    std::vector<std::pair<int, std::string>>& problems);

}  // namespace kw::tools
