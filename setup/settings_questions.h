#pragma once
// The settings questions: the colour choice from the colour test, the screen colours of the
// setup pages that follow, the colour-only question (page 6) and the questions of pages 7 to 9.

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// Value 1 after the colour test (colour display) or page 4 (monochrome) closed with `last_key`:
/// 0 colour, 2 black and white.
i16 colour_value_after(i16 value1, i16 mono_display, i16 last_key);
/// Value 2 after the colour-only question: 1 follows an Enter answer, 0 any other answer;
/// a value other than 0 and 1 stays.
i16 colour_only_value_after(i16 value2, i16 enter_answer);
/// Value 6 for the key "1" to "4" of page 9, with "3" and "4" exchanged.
i16 page9_value_for_key(i16 key_code);

/// Asks the questions (statements 26120 to 26185), updating `values`.
void ask_settings_questions(runtime::Runtime& rt, SetupState& st);

}  // namespace kw::setup
