// The title file "SRTKW.DAT" and the closing-text file "ENDKW.DAT", fuzzed together (split at
// byte 1Eh): `practice` starts, shows the menu, the panels, the title and leaving screens with
// the fuzzer's keys.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  const std::vector<std::string> files = split_files(input.file, 2);
  const std::filesystem::path dir = fresh_dir();
  copy_course(dir);
  put_file(dir, "SRTKW.DAT", files[0]);
  put_file(dir, "ENDKW.DAT", files[1]);
  run_practice_checked(dir, course_block(8, input.machine_type, input.display_flag), input.keys,
                       {"SRTKW.DAT", "ENDKW.DAT"});
  return 0;
}
