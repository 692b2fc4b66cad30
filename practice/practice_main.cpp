// The program `practice`, started by the hub with the shared block. Its races are recorded in
// the user's journal, under the course name the hub passes in KEYWISE_COURSE_NAME.

#include <cstdlib>

#include "journal/journal_file.h"
#include "practice/core/practice.h"
#include "runtime/entry/program_entry.h"

int main(int argc, char** argv) {
  kw::journal::Destination journal;
  journal.path = kw::journal::journal_path(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (const char* name = std::getenv("KEYWISE_COURSE_NAME"); name != nullptr && name[0] != '\0') {
    journal.course = name;
  }
  return kw::runtime::program_main(
      "practice", argc, argv, [&](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock& block) {
        kw::practice::run_practice(rt, block, journal);
      });
}
