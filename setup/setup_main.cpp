// The setup program: started by the user (or the hub) in the course directory.

#include <stdlib.h>

#include "runtime/entry/program_entry.h"
#include "setup/setup_flow.h"

namespace {

constexpr const char* kAbout =
    "setup finds the machine and the display, shows a colour test and asks about colours, the\n"
    "logo, sound, pace and where to start; it saves the answers in your settings file and hands\n"
    "over to `keywise`. It is not started by hand: choose Setup in the menu of `keywise` (see\n"
    "keywise(1)).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = kw::runtime::answer_command_line("setup", kAbout, argc, argv))
    return *status;
  // The setup program takes no shared block: it hands its results over in "LOGO1.DAT", so a
  // block left in the environment by an earlier program must not stop it.
  ::unsetenv("KEYWISE_SHARED");
  return kw::runtime::program_main(
      "setup", argc, argv,
      [](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock&) { kw::setup::run_setup(rt); });
}
