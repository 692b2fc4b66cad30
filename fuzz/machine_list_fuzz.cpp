// The machine list "MACHINE.DAT": `setup` runs with the fuzzed list on the machine the fuzzer
// chooses (detection, the machine menu when the code is not listed) with the fuzzer's keys.
// It also reads the list record by record and checks what detection finds against it.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"
#include "setup/detection.h"
#include "setup/machine_list.h"

namespace kw::fuzz {
namespace {

// Detection on its own: the record it settles on is the first one with the code it reports.
void check_detection(const std::filesystem::path& dir, const ProgramInput& input) {
  Rig rig(dir, input.setup_machine());
  script_keys(rig.host, input.keys, 500);
  setup::SetupState st;
  try {
    setup::detect_machine(rig.rt, st);
  } catch (const runtime::RuntimeError& e) {
    require_clear_report(e, "MACHINE.DAT", input.file);
    return;
  } catch (const platform::ScriptEnded&) {
    return;
  }
  runtime::FileTable files(dir);
  files.open_input(1, "MACHINE.DAT");
  for (;;) {
    require(!files.at_end(1), "detection settled on a code the list does not hold");
    const formats::MachineRecord record = formats::read_machine_record(files, 1);
    if (record.machine_code != st.oem_code) continue;
    require(st.screen.machine_type == record.machine_type, "machine type of another record");
    require(st.colour_file_name == formats::table_file_name("CTABLE", record.colour_table_number),
            "colour table of another record");
    return;
  }
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  const std::filesystem::path dir = course_with({{"MACHINE.DAT", input.file}});
  check_detection(dir, input);
  run_setup_checked(dir, input.setup_machine(), input.keys);
  return 0;
}
