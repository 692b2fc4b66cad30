#pragma once
// The hub's own screens: the logo at start, the answers to the practice menu's choices that
// belong to the hub, and a short menu that leads back into the course.

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/shared_block.h"

namespace kw::hub {

/// Shows the logo lines, in the colours of the course of `block`, until a key is pressed.
void show_logo(runtime::Runtime& rt, const runtime::SharedBlock& block,
               const std::vector<std::string>& logo_lines);

/// Answers `block.menu_choice` (starting `practice` for lessons and tutorial, `setup` for setup)
/// and otherwise shows the hub menu until the user picks lessons, tutorial or setup (the run ends
/// by handing over) or quits (the run ends with status 0). Its progress pages show the journal
/// at `journal`.
[[noreturn]] void run_hub_menu(runtime::Runtime& rt, runtime::SharedBlock block,
                               const std::filesystem::path& journal);

}  // namespace kw::hub
