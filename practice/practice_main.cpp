// The program `practice`, started by the hub with the shared block.

#include "practice/core/practice.h"
#include "runtime/entry/program_entry.h"

int main(int argc, char** argv) {
  return kw::runtime::program_main("practice", argc, argv, kw::practice::run_practice);
}
