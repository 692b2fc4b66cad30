// The tutorial's index "PWORDSTJ.DAT", text file "TTEXT.DAT" and item file "LTTEXT.DAT",
// fuzzed together (split at byte 1Eh): `practice` runs the tutorial with the fuzzer's keys.

#include "fuzz/program_rig.h"
#include "tests/testkit/course_files.h"
#include "tests/testkit/hub_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  const fuzz::ProgramInput input =
      fuzz::split_program_input({reinterpret_cast<const char*>(data), size});
  const std::vector<std::string> files = fuzz::split_files(input.file, 3);
  fuzz::run_practice_checked(
      fuzz::course_with(
          {{"PWORDSTJ.DAT", files[0]}, {"TTEXT.DAT", files[1]}, {"LTTEXT.DAT", files[2]}}),
      testkit::hub_block({.menu_choice = runtime::kTutorial,
                          .machine_type = input.machine_type,
                          .display_flag = input.display_flag}),
      input.keys, {"PWORDSTJ.DAT", "TTEXT.DAT", "LTTEXT.DAT"});
  return 0;
}
