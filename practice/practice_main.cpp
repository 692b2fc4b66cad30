// The program `practice`, started by the hub with the shared block. Its races are recorded in
// the user's journal, under the course name the hub passes in KEYWISE_COURSE_NAME, and copied
// to the class folder of a learner who joined a class.

#include <cstdlib>

#include "journal/class_copy.h"
#include "journal/journal_file.h"
#include "practice/program/practice.h"
#include "runtime/entry/program_entry.h"
#include "runtime/handover.h"

namespace {

constexpr const char* kAbout =
    "practice is the lessons, the typing race and the tutorial of the Keywise typing course.\n"
    "It is not started by hand: `keywise` starts it in the course's directory and hands it the\n"
    "course's settings, and it hands back to `keywise` when you leave it. Run `keywise` (see\n"
    "keywise(1)).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = kw::runtime::answer_command_line("practice", kAbout, argc, argv))
    return *status;
  kw::journal::Destination journal =
      kw::journal::destination_of(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"),
                                  std::getenv(kw::runtime::kCourseNameVariable));
  journal.membership =
      kw::journal::membership_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  return kw::runtime::program_main(
      "practice", argc, argv, [&](kw::runtime::Runtime& rt, const kw::runtime::SharedBlock& block) {
        kw::practice::run_practice(rt, block, journal);
      });
}
