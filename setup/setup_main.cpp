// The setup program: started by the user (or the hub) in the course directory.

#include <stdlib.h>

#include "runtime/entry/program_entry.h"
#include "setup/setup_flow.h"

int main(int argc, char** argv) {
  // The setup program takes no shared block: it hands its results over in "LOGO1.DAT", so a
  // block left in the environment by an earlier program must not stop it.
  ::unsetenv("KEYWISE_SHARED");
  return kw::runtime::program_main(
      "setup", argc, argv,
      [](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock&) { kw::setup::run_setup(rt); });
}
