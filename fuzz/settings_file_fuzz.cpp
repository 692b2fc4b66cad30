// The settings file "LOGO1.DAT": read, written back and read again, the values and carried
// lines must come back as they were and a second write must give the same bytes; then `setup`
// runs with the fuzzed file and the fuzzer's keys.

#include "formats/settings_file.h"
#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"
#include "setup/settings_file.h"

namespace kw::fuzz {
namespace {

constexpr char kFile[] = "LOGO1.DAT";

std::string read_back(const std::filesystem::path& path) {
  runtime::FileTable files(path.parent_path());
  files.open_random(1, path.filename().string(), 1);
  std::string bytes;
  for (long r = 1; r <= files.record_count(1); ++r) bytes += files.get(1, r);
  return bytes;
}

void check_round_trip(const std::filesystem::path& dir, const ProgramInput& input) {
  Rig rig(dir);
  setup::SetupState st;
  try {
    setup::read_settings(rig.rt, st);
  } catch (const runtime::RuntimeError& e) {
    require_clear_report(e, kFile, input.file);
    return;
  }
  require(st.logo_lines.size() <= formats::kMaxLogoLines, "too many carried lines");
  st.screen.machine_type = input.machine_type;
  st.colour_file_name = "CTABLE1.DAT";
  st.test_table_name = "TIME1C.DAT";
  setup::write_settings(rig.rt, st);
  const std::string written = read_back(dir / kFile);

  setup::SetupState again;
  setup::read_settings(rig.rt, again);
  require(again.values == st.values, "values changed on the way through the file");
  require(again.logo_lines == st.logo_lines, "carried lines changed on the way through the file");
  again.screen.machine_type = st.screen.machine_type;
  again.colour_file_name = st.colour_file_name;
  again.test_table_name = st.test_table_name;
  setup::write_settings(rig.rt, again);
  require(read_back(dir / kFile) == written, "writing the same settings gave other bytes");
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  const ProgramInput input = split_program_input({reinterpret_cast<const char*>(data), size});
  const std::filesystem::path dir = course_with({{kFile, input.file}});
  check_round_trip(dir, input);
  put_file(dir, kFile, input.file);
  run_setup_checked(dir, input.setup_machine(), input.keys);
  return 0;
}
