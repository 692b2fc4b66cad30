#pragma once
// For the tests of this layer: the layer's state on a run-time on the headless host, and a
// scratch directory for files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pc.h"
#include "runtime/runtime.h"
#include "screen/io.h"
#include "tests/testkit/headless_host.h"
#include "tests/testkit/scratch.h"

namespace kw::screen {

/// A fresh directory under the temporary directory, removed at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    path_ = testkit::scratch_path("screen");
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

/// A shared block for machine type `type` on a colour display, at normal pace.
inline runtime::SharedBlock block_for(i16 type, i16 display_flag = 0) {
  runtime::SharedBlock b;
  b.machine_type = type;
  b.display_flag = display_flag;
  b.speed_setting = 4;
  b.delay_scale = 1;
  b.menu_choice = runtime::kLessons;
  return b;
}

/// The layer's state for one machine type, drawing on the headless host.
struct Rig {
  explicit Rig(const runtime::SharedBlock& block, const std::filesystem::path& dir = ".")
      : pc(settings_for(block), host), rt(pc, dir), io(rt, block) {}
  explicit Rig(i16 type) : Rig(block_for(type)) {}

  static platform::MachineSettings settings_for(const runtime::SharedBlock& block) {
    platform::MachineSettings settings;
    settings.mono_adapter = block.display_flag == 1;
    return settings;
  }
  /// What reached the console since `from` (a length of `host.console()`).
  std::string console_since(std::size_t from) const { return host.console().substr(from); }

  testkit::HeadlessHost host;
  platform::Pc pc;
  runtime::Runtime rt;
  Io io;
};

}  // namespace kw::screen
