#pragma once
// The settings file "LOGO1.DAT": line 1 the seven settings values, line 2 the machine data for
// the hub, then up to 100 text lines that `setup` carries over unchanged.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime.h"
#include "setup/setup_state.h"

namespace kw::setup {

/// The settings file holds at most this many carried lines.
inline constexpr int kMaxLogoLines = 100;

/// Line 1: each value as the console prints an integer (" 0  1  1  7  0  2  0 ").
std::string settings_line(const std::array<i16, 7>& values);
/// Line 2: machine type, the two file names written together, the maker code
/// (" 2 CTABLE1.DATTIME1C.DAT 0 ").
std::string handover_line(const SetupState& st);
/// The seven integers of line 1, separated by blanks or commas; nothing, and `error` set, when
/// the line holds anything else or another count.
std::optional<std::array<i16, 7>> parse_settings_line(std::string_view line, std::string& error);

/// Reads `values` and `logo_lines` (statements 26100 and 26110); line 2 is read past.
void read_settings(runtime::Runtime& rt, SetupState& st);
/// Writes the file anew from `values` (value 7 as 0), the machine data and `logo_lines`
/// (statements 26190 to 26197). The old file is replaced only once the new one is complete.
void write_settings(runtime::Runtime& rt, SetupState& st);

}  // namespace kw::setup
