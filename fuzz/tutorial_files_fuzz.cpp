// The tutorial's index "PWORDSTJ.DAT", text file "TTEXT.DAT" and item file "LTTEXT.DAT",
// fuzzed together (split at byte 1Eh): `practice` runs the tutorial with the fuzzer's keys.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  const std::vector<std::string> files = split_files(input.file, 3);
  const std::filesystem::path dir = fresh_dir();
  copy_course(dir);
  put_file(dir, "PWORDSTJ.DAT", files[0]);
  put_file(dir, "TTEXT.DAT", files[1]);
  put_file(dir, "LTTEXT.DAT", files[2]);
  run_practice_checked(dir, course_block(8, input.machine_type, input.display_flag), input.keys,
                       {"PWORDSTJ.DAT", "TTEXT.DAT", "LTTEXT.DAT"});
  return 0;
}
