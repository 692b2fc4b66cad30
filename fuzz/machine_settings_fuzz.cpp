// KEYWISE_MACHINE: the emulated machine's settings. Settings that parse come back equal from
// their own key=value text; the PC built from them answers the version query and shows the
// firmware bytes as set, and `setup`'s detection runs on it with the seed course.

#include "fuzz/fuzz_rig.h"
#include "fuzz/program_rig.h"
#include "platform/regs.h"
#include "setup/detection.h"

namespace kw::fuzz {
namespace {

std::string hex_byte(std::uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[value >> 4], kDigits[value & 15]};
}

std::string format(const platform::MachineSettings& s) {
  std::string minor = std::to_string(s.dos_minor);
  if (minor.size() < 2) minor = "0" + minor;
  return "dos=" + std::to_string(s.dos_major) + "." + minor + ",oem=" + std::to_string(s.oem) +
         ",model=" + hex_byte(s.model) + ",signature=" + s.signature +
         ",display=" + (s.mono_adapter ? "mono" : "colour");
}

void check_pc(const platform::MachineSettings& s) {
  Rig rig(fresh_dir(), s);
  platform::Regs r;
  r.ax = 0x3000;
  rig.pc.int21(r);
  if (s.dos_major >= 2) {
    require((r.ax & 0xFF) == s.dos_major && (r.ax >> 8) == s.dos_minor, "version query");
    require((r.bx >> 8) == s.oem, "maker code");
  }
  require(rig.pc.peek(0xF000, 0xFFFE) == s.model, "model byte");
  for (std::size_t i = 0; i < s.signature.size(); ++i) {
    require(rig.pc.peek(0xF000, static_cast<std::uint16_t>(0xFFEA + i)) ==
                static_cast<std::uint8_t>(s.signature[i]),
            "maker signature");
  }
  require(((rig.pc.peek(0, 0x410) & 0x30) == 0x30) == s.mono_adapter, "equipment byte");
}

void check_detection(const platform::MachineSettings& s) {
  Rig rig(course_with({}), s);
  script_keys(rig.host, "1", 500);  // the menu, for a maker code the list does not hold
  setup::SetupState st;
  try {
    setup::detect_machine(rig.rt, st);
  } catch (const platform::ScriptEnded&) {
    return;
  }
  require(st.screen.machine_type >= 1 && st.screen.machine_type <= 5, "machine type");
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto settings = platform::parse_machine_settings(text, error);
  if (!settings) {
    fuzz::require(!error.empty() && error.find('\n') == std::string::npos, "no one-line error");
    return 0;
  }
  std::string again_error;
  const auto again = platform::parse_machine_settings(fuzz::format(*settings), again_error);
  fuzz::require(again && *again == *settings, "the settings do not come back from their text");
  fuzz::check_pc(*settings);
  fuzz::check_detection(*settings);
  return 0;
}
