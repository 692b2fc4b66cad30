// The title file "SRTKW.DAT" and the closing-text file "ENDKW.DAT", fuzzed together (split at
// byte 1Eh): `practice` starts, shows the menu, the panels, the title and leaving screens with
// the fuzzer's keys.

#include "fuzz/program_rig.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  const fuzz::ProgramInput input =
      fuzz::split_program_input({reinterpret_cast<const char*>(data), size});
  const std::vector<std::string> files = fuzz::split_files(input.file, 2);
  fuzz::run_practice_checked(fuzz::course_with({{"SRTKW.DAT", files[0]}, {"ENDKW.DAT", files[1]}}),
                             testkit::hub_block({.menu_choice = runtime::kTutorial,
                                                 .machine_type = input.machine_type,
                                                 .display_flag = input.display_flag}),
                             input.keys, {"SRTKW.DAT", "ENDKW.DAT"});
  return 0;
}
