#pragma once
// Race lines made for the keys a learner is weak on: real words (the course's own, and a word
// list of its language) chosen so that the keys due come again and again, each line keeping
// the rules of race lines and the characters its level allows.

#include <cstdint>
#include <string>
#include <vector>

#include "keyboard/layout.h"

namespace kw::hub {

/// Most keys one weak-key course drills: more would thin each out.
inline constexpr std::size_t kMostDrilledKeys = 6;

/// What to make the lines of one level from. Texts are in code page 437, as race lines are.
struct LineSource {
  std::vector<std::string> own;    ///< the course's own lines of the level (trailing blanks off)
  std::size_t length = 45;         ///< most characters of a line of the level
  std::vector<std::string> words;  ///< words of the course's language, small letters
  std::vector<char> due;           ///< the keys to drill, the weakest first
};

/// The characters the level allows: those of its own lines that `layout` types (the blank
/// always), by code.
std::vector<bool> allowed_characters(const std::vector<std::string>& own,
                                     const keyboard::Layout& layout);

/// True when a character of code `c` drills the key `due` on `layout`: it is that key, or one
/// of the two keys a dead-key character takes is one of `due`'s.
bool drills(unsigned char c, unsigned char due, const keyboard::Layout& layout);

/// 24 lines for the level: words of the level's own lines and of `words` that hold only
/// allowed characters, picked so that each due key the level can drill comes as often as the
/// others, the words richest in due keys first (a random one of the richest, from `seed`).
/// Lines begin with a capital and end with a sign where most of the course's own lines do. A
/// level that can drill none of the due keys keeps those of its own lines that the layout
/// types (all of them when it types none).
std::vector<std::string> weak_key_lines(const LineSource& source, const keyboard::Layout& layout,
                                        std::uint32_t seed);

/// The due keys among `due` that `lines` drill at least once.
std::vector<char> drilled_keys(const std::vector<std::string>& lines, const std::vector<char>& due,
                               const keyboard::Layout& layout);

}  // namespace kw::hub
