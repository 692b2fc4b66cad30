#pragma once
// Echoing outside input in a message of one line.

#include <string>
#include <string_view>

namespace kw::platform {

/// `text` with its control characters (codes 0..31 and 127) written as \xNN, so that a message
/// quoting it stays one line and sends nothing to the terminal but text.
std::string printable(std::string_view text);

}  // namespace kw::platform
