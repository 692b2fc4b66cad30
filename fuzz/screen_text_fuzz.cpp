// The screen text file "setup.dat": `setup` runs with the fuzzed file on the machine the fuzzer
// chooses, with the fuzzer's keys.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  const std::filesystem::path dir = fresh_dir();
  copy_course(dir);
  put_file(dir, "setup.dat", input.file);
  run_setup_checked(dir, input.setup_machine(), input.keys);
  return 0;
}
