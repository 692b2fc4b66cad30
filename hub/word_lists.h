#pragma once
// The word lists of the languages Keywise teaches, from which the races made for a learner's
// weak keys take words beside the course's own: one of our own for each language (hub/words/,
// built into the program), and the system's dictionary where it has one in the same language.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kw::hub {

/// A shipped word list: its language and its text (words between blanks and line ends, "#"
/// lines are comments), UTF-8.
struct ShippedWords {
  std::string_view language;
  std::string_view text;
};

extern const std::array<ShippedWords, 2> kShippedWords;

/// Where the system keeps its dictionary, one word a line.
inline constexpr char kSystemDictionary[] = "/usr/share/dict/words";

/// The words of a list's text, in code page 437; a word the code page cannot hold is left out.
std::vector<std::string> words_of(std::string_view text);

/// The shipped list holding most of the words of `lines` (race lines in code page 437, their
/// words taken without signs and in small letters); the first list when none holds any.
const ShippedWords& language_of(const std::vector<std::string>& lines);

/// The words of the dictionary at `path` (small letters only, 2 to 12 of them, in code page
/// 437) when most of `ours` are in it, so that it is of their language; none when it is not, or
/// cannot be read.
std::vector<std::string> dictionary_words(const std::filesystem::path& path,
                                          const std::vector<std::string>& ours);

}  // namespace kw::hub
