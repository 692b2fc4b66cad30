// The program `practice`, started by the hub with the shared block.

#include "practice/program/practice.h"
#include "runtime/entry/program_entry.h"

namespace {

constexpr const char* kAbout =
    "practice is the lessons, the typing race and the tutorial of the Keywise typing course.\n"
    "It is not started by hand: `keywise` starts it in the course's directory and hands it the\n"
    "course's settings, and it hands back to `keywise` when you leave it. Run `keywise` (see\n"
    "keywise(6)).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = kw::runtime::answer_command_line("practice", kAbout, argc, argv))
    return *status;
  return kw::runtime::program_main("practice", argc, argv, kw::practice::run_practice);
}
