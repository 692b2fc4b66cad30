/*
 * Sets up the layer's state and opens its input files; the shared block is copied, so the caller's
 * own stays unchanged.
 */
#include "screen/io.h"

namespace kw::screen {

Io::Io(runtime::Runtime& runtime, const runtime::SharedBlock& block) : rt(runtime), shared(block) {
  screen.machine_type = block.machine_type;
  screen.display_flag = block.display_flag;
}

void open_for_input(Io& io, int file_number, std::string_view file_name) {
  io.rt.files().open_input(file_number, io.files.path_prefix + std::string(file_name));
}

}  // namespace kw::screen
