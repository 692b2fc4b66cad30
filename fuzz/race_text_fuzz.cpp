// The race texts "RAND1" to "RAND3" (the level the fuzzer's keys choose reads its own file):
// `practice` runs the lessons with the fuzzed file in the place of all three.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  const std::filesystem::path dir = fresh_dir();
  copy_course(dir);
  for (const char* name : {"RAND1", "RAND2", "RAND3"}) put_file(dir, name, input.file);
  run_practice_checked(dir, course_block(7, input.machine_type, input.display_flag), input.keys,
                       {"RAND1", "RAND2", "RAND3"});
  return 0;
}
