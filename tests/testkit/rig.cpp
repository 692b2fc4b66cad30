/*
 * Each constructor passes on to the last one, whose initialisers rely on host, pc and rt being
 * declared in that order.
 */
#include "tests/testkit/rig.h"

#include <utility>

namespace kw::testkit {

Rig::Rig() : Rig(platform::MachineSettings{}) {}

Rig::Rig(const platform::MachineSettings& settings) : Rig(".", settings) {}

Rig::Rig(const std::filesystem::path& dir, const platform::MachineSettings& settings,
         std::optional<std::filesystem::path> user_dir)
    : pc(settings, host), rt(pc, dir, std::move(user_dir)) {}

}  // namespace kw::testkit
