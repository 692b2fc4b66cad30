// The colour scheme file: `practice` starts with a fuzzed "CTABLE1.DAT" and runs with the
// fuzzer's keys (the lessons, the panels, the menu, the tutorial).

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  const std::filesystem::path dir = fresh_dir();
  copy_course(dir);
  put_file(dir, "CTABLE1.DAT", input.file);
  // The colour scheme file is read on a colour display only.
  run_practice_checked(dir, course_block(7, input.machine_type, 0), input.keys, {"CTABLE1.DAT"});
  return 0;
}
