#pragma once
// "Your keyboard" in the Keywise menu: the layouts to choose from and the keyboard guide under
// the screen turned on or off, kept for the next start and handed to the programs started next.

#include <filesystem>
#include <optional>

#include "hub/keyboard_choice.h"
#include "runtime/runtime.h"
#include "runtime/shared_block.h"

namespace kw::hub {

/// Shows the layouts (the shipped ones and those in `config_dir`'s "layouts"), the one chosen
/// marked: a number chooses one, "G" turns the guide on or off, any other key goes back. The
/// choice kept, when the learner changed it: the hub then starts afresh on it, so that its own
/// guide, the guide it hands on and the course of the keyboard (see `keyboard_variant`) follow
/// it; nothing when the choice is as it was.
std::optional<KeyboardChoice> choose_keyboard_page(runtime::Runtime& rt,
                                                   const runtime::SharedBlock& block,
                                                   const std::filesystem::path& config_dir);

}  // namespace kw::hub
