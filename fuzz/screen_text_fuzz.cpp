// The screen text file "setup.dat": `setup` runs with the fuzzed file on the machine the fuzzer
// chooses, with the fuzzer's keys.

#include "fuzz/program_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  run_setup_checked(course_with({{"setup.dat", input.file}}), input.setup_machine(), input.keys);
  return 0;
}
