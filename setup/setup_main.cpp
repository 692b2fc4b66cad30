// The setup program: started by the user in the course directory.

#include "runtime/program.h"
#include "setup/setup_flow.h"

int main(int argc, char** argv) {
  // The setup program ignores any shared block: it hands its results over in "LOGO1.DAT".
  return kw::runtime::program_main(
      "setup", argc, argv,
      [](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock&) { kw::setup::run_setup(rt); });
}
