// The hub's reading of a course: "LOGO1.DAT" and "MACHINE.DAT" fuzzed together (split at byte
// 1Eh), turned into the block `practice` starts with. A report names the file it read and a
// line within it; a block that may travel comes back equal from its text.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"
#include "hub/course_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  const std::vector<std::string> files =
      fuzz::split_files({reinterpret_cast<const char*>(data), size}, 2);
  runtime::FileTable table(fuzz::course_with({{"LOGO1.DAT", files[0]}, {"MACHINE.DAT", files[1]}}));
  hub::CourseSettings settings;
  hub::MachineFactors factors;
  try {
    settings = hub::read_course_settings(table);
  } catch (const runtime::RuntimeError& e) {
    fuzz::require_clear_report(e, "LOGO1.DAT", files[0]);
    return 0;
  }
  fuzz::require(settings.logo_lines.size() <= 100, "more than 100 logo lines");
  try {
    factors = hub::read_machine_factors(table, settings.oem_code);
  } catch (const runtime::RuntimeError& e) {
    fuzz::require_clear_report(e, "MACHINE.DAT", files[1]);
    return 0;
  }
  for (const bool mono : {false, true}) {
    const runtime::SharedBlock block = hub::shared_block_for(settings, factors, mono, 7);
    if (!runtime::shared_block_problem(block).empty()) continue;  // the hand-over refuses it
    std::string error;
    const auto again = runtime::parse_shared_block(runtime::format_shared_block(block), error);
    fuzz::require(again && *again == block, "the block does not come back from its text");
  }
  return 0;
}
