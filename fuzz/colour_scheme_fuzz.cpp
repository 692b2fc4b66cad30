// The colour scheme file: `practice` starts with a fuzzed "CTABLE1.DAT" and runs with the
// fuzzer's keys (the lessons, the panels, the menu, the tutorial). The file is read on a colour
// display only.

#include "fuzz/program_rig.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  const fuzz::ProgramInput input =
      fuzz::split_program_input({reinterpret_cast<const char*>(data), size});
  fuzz::run_practice_checked(
      fuzz::course_with({{"CTABLE1.DAT", input.file}}),
      testkit::hub_block({.menu_choice = runtime::kLessons, .machine_type = input.machine_type}),
      input.keys, {"CTABLE1.DAT"});
  return 0;
}
