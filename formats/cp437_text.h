#pragma once
// Text of the course's sources, written in UTF-8, and the code page 437 text the programs show.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::formats {

/// The code points of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<std::vector<char32_t>> utf8_code_points(std::string_view text);

/// `text` in code page 437: characters below 128 as they are, every other character as its
/// code page 437 code. Nothing when `text` is not UTF-8 or holds a character the code page
/// lacks; `bad` is then that character (or the byte that breaks the UTF-8).
std::optional<std::string> utf8_to_cp437(std::string_view text, std::string& bad);

/// `text` in code page 437 as far as it goes, for showing text from outside (course titles,
/// journal lines, messages): a control character, a character the code page lacks and a byte
/// that breaks the UTF-8 each show as "?".
std::string shown_in_cp437(std::string_view text);

}  // namespace kw::formats
