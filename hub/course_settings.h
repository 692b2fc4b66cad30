#pragma once
// What the hub learns from a course directory: the settings file "LOGO1.DAT" that setup writes,
// the machine list "MACHINE.DAT", and the shared block it hands to `practice` from them.

#include <array>
#include <string>
#include <vector>

#include "platform/int16.h"
#include "runtime/file_table.h"
#include "runtime/shared_block.h"

namespace kw::hub {

/// What "LOGO1.DAT" holds: line 1, line 2 and the logo lines behind them.
struct CourseSettings {
  std::array<i16, 7> values{};   ///< settings values 1..7 of line 1
  i16 machine_type = 0;          ///< line 2: the screen access variant
  std::string colour_file_name;  ///< line 2: "CTABLEn.DAT"
  std::string test_table_name;   ///< line 2: the test table, written right behind the colour name
  i16 oem_code = 0;              ///< line 2: the machine code of the machine record
  std::vector<std::string> logo_lines;  ///< lines 3 on: the picture shown at start
  bool operator==(const CourseSettings&) const = default;
};

/// Values 2 and 6 of line 1: whether the logo is shown at start, and where the course starts.
inline constexpr int kShowLogoValue = 1;
enum StartWith : i16 { kStartLessons = 1, kStartTutorial = 2, kStartSettings = 3, kStartMenu = 4 };

/// The two per-machine factors of the machine list (fields 4 and 7 of a record).
struct MachineFactors {
  i16 delay_scale = 1;
  i16 tone_length_factor = 1;
  bool operator==(const MachineFactors&) const = default;
};

/// Reads "LOGO1.DAT" from `files`' directory (file number 1) with `formats::read_settings_file`,
/// and its line 2 as the machine data. Throws a run-time error naming the file and line when it
/// is missing or malformed, or when the machine type is not 1 to 5 (the message suggests
/// `keywise setup`).
CourseSettings read_course_settings(runtime::FileTable& files);

/// Fields 4 and 7 of the first record of "MACHINE.DAT" whose code is `oem_code` (file number 1);
/// the defaults when no record has that code.
MachineFactors read_machine_factors(runtime::FileTable& files, i16 oem_code);

/// The block `practice` starts with: pace from value 4, sound from value 3, report flag from
/// value 5, the display from value 1 (1 on a monochrome adapter), the machine data of line 2.
runtime::SharedBlock shared_block_for(const CourseSettings& settings, const MachineFactors& factors,
                                      bool mono_adapter, i16 menu_choice);

}  // namespace kw::hub
