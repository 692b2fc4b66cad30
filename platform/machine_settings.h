#pragma once
// The settings of the emulated machine: operating system version, maker codes, firmware bytes,
// display adapter. They come from KEYWISE_MACHINE.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw::platform {

struct MachineSettings {
  int dos_major = 3;  ///< version 0.x or 1.x means the version query is not answered
  int dos_minor = 30;
  std::uint8_t oem = 0;       ///< maker code of the version query
  std::uint8_t model = 0xFC;  ///< model byte at F000:FFFE
  std::string signature;      ///< up to six characters at F000:FFEA
  bool mono_adapter = false;  ///< equipment byte display bits 4-5 both set
  bool operator==(const MachineSettings&) const = default;
};

/// Parses comma-separated key=value pairs (dos, oem, model, signature, display); missing keys
/// keep their defaults. On a malformed text returns nothing and sets `error` to one line
/// naming the key and what was wrong.
std::optional<MachineSettings> parse_machine_settings(std::string_view text, std::string& error);

}  // namespace kw::platform
