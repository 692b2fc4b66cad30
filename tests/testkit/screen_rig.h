#pragma once
// For the tests of the screen layer: the layer's state on a rig for one machine type.

#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/shared_block.h"
#include "screen/io.h"
#include "tests/testkit/rig.h"

namespace kw::screen {

/// A shared block for machine type `type` at normal pace, without colour scheme or test table.
runtime::SharedBlock block_for(i16 type, i16 display_flag = 0);

/// The layer's state for one machine type, drawing on the headless host (a monochrome adapter
/// when the block's display flag is 1).
struct Rig : testkit::Rig {
  explicit Rig(const runtime::SharedBlock& block, const std::filesystem::path& dir = ".");
  explicit Rig(i16 type) : Rig(block_for(type)) {}

  /// What reached the console since `from` (a length of `host.console()`).
  std::string console_since(std::size_t from) const { return host.console().substr(from); }

  Io io;
};

}  // namespace kw::screen
