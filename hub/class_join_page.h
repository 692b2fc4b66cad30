#pragma once
// "Join a class" in the Keywise menu: the class the learner is in, with leaving it; or the
// class folder and the learner's name typed in, and the class joined (see class_join.h).

#include <filesystem>

#include "hub/hub_screen.h"

namespace kw::hub {

/// Shows the page for the membership kept in `membership_file`, the learner's own journal at
/// `journal`; the time of joining is the run-time's clock.
void class_join_page(runtime::Runtime& rt, const runtime::SharedBlock& block,
                     const std::filesystem::path& membership_file,
                     const std::filesystem::path& journal);

}  // namespace kw::hub
