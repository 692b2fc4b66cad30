// The test table: `practice` runs the lessons with a fuzzed "TIME1C.DAT" (the speed list, the
// look-up of the chosen speed, the chaser's pace in the race) and the fuzzer's keys.

#include "fuzz/program_rig.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  const fuzz::ProgramInput input =
      fuzz::split_program_input({reinterpret_cast<const char*>(data), size});
  fuzz::run_practice_checked(fuzz::course_with({{"TIME1C.DAT", input.file}}),
                             testkit::hub_block({.menu_choice = runtime::kLessons,
                                                 .machine_type = input.machine_type,
                                                 .display_flag = input.display_flag}),
                             input.keys, {"TIME1C.DAT"});
  return 0;
}
