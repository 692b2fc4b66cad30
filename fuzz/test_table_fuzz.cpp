// The test table: `practice` runs the lessons with a fuzzed "TIME1C.DAT" (the speed list, the
// look-up of the chosen speed, the chaser's pace in the race) and the fuzzer's keys.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  const std::filesystem::path dir = fresh_dir();
  copy_course(dir);
  put_file(dir, "TIME1C.DAT", input.file);
  run_practice_checked(dir, course_block(7, input.machine_type, input.display_flag), input.keys,
                       {"TIME1C.DAT"});
  return 0;
}
