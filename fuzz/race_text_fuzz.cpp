// The race texts "RAND1" to "RAND3": `practice` runs the lessons with the fuzzed file in the
// place of all three (the level the fuzzer's keys choose reads its own) and the fuzzer's keys.

#include "fuzz/program_rig.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  const fuzz::ProgramInput input =
      fuzz::split_program_input({reinterpret_cast<const char*>(data), size});
  fuzz::run_practice_checked(
      fuzz::course_with({{"RAND1", input.file}, {"RAND2", input.file}, {"RAND3", input.file}}),
      testkit::hub_block({.menu_choice = runtime::kLessons,
                          .machine_type = input.machine_type,
                          .display_flag = input.display_flag}),
      input.keys, {"RAND1", "RAND2", "RAND3"});
  return 0;
}
