#pragma once
// The screen text file "setup.dat": seven prompts that the program places itself, then eleven
// pages of positioned lines, each page ended by a record whose row is 0. The file is read front
// to back during the whole run.

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// Opens "setup.dat" and reads the seven prompt records into `prompts` (statement 26020).
void read_prompts(runtime::Runtime& rt, SetupState& st);
/// Reads the next page and draws each line at its row and column in `page_attr`.
void show_page(runtime::Runtime& rt, SetupState& st);
/// Reads past the next page without drawing it.
void skip_page(runtime::Runtime& rt, SetupState& st);
/// Places prompt `i` (1..7) at its row and column in `attr`.
void show_prompt(runtime::Runtime& rt, SetupState& st, int i, i16 attr);

}  // namespace kw::setup
