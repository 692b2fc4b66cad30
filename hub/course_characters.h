#pragma once
// A course in a terminal whose locale lacks some of its characters: which characters its race
// lines hold, and the page that says so when the course starts, from which the learner may go
// back.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/file_table.h"
#include "runtime/runtime.h"
#include "runtime/shared_block.h"

namespace kw::hub {

/// The code page 437 codes beyond ASCII in the course's race lines (RAND1 to RAND3), each
/// once, smallest first. A race file that cannot be read adds none: the lessons report it.
std::vector<std::uint8_t> race_characters(const runtime::FileTable& files);

/// The page of a course whose race lines hold characters that the locale `locale` (character
/// set `charset`) lacks: it names each (`lacking`: its code and its Unicode character) and the
/// locale that would serve, set in the variable that `locale` names ("LC_ALL=C"; LANG where
/// it names none). True when the learner goes on with the course (Enter or the space
/// bar), false when they go back (Esc); other keys are ignored.
bool go_on_without_characters(runtime::Runtime& rt, const runtime::SharedBlock& block,
                              const std::string& locale, const std::string& charset,
                              const std::vector<std::pair<std::uint8_t, char32_t>>& lacking);

}  // namespace kw::hub
