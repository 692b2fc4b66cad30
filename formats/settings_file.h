#pragma once
// The settings file "LOGO1.DAT": line 1 the seven settings values, line 2 the machine data that
// `setup` writes for the hub, then up to 100 text lines (the logo) carried over unchanged. One
// reader for `setup`, the hub and the course tool.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/course_fields.h"
#include "platform/int16.h"
#include "runtime/file_table.h"
#include "runtime/text.h"

namespace kw::formats {

inline constexpr char kSettingsFileName[] = "LOGO1.DAT";
/// The settings file holds at most this many logo lines.
inline constexpr int kMaxLogoLines = 100;

/// The seven settings values of line 1, by their place there: value N is `values[N - 1]`.
enum SettingsValue : std::size_t {
  kDisplayValue = 0,  ///< value 1: 0 a colour display, 2 black and white
  kLogoValue = 1,     ///< value 2: 1 shows the logo at the start (asked on colour displays)
  kSoundValue = 2,    ///< value 3: 1 sound on
  kPaceValue = 3,     ///< value 4: the pace, 7 or 4
  kReportValue = 4,   ///< value 5: 1 shows the words a minute on the results screen
  kStartValue = 5,    ///< value 6: where the course starts, 1 to 4
  kSpareValue = 6,    ///< value 7: always 0
};

/// What "LOGO1.DAT" holds, as it stands.
struct SettingsFile {
  std::array<i16, 7> values{};          ///< settings values 1..7 of line 1
  std::string machine_line;             ///< line 2, read by the hub with `parse_machine_line`
  std::vector<std::string> logo_lines;  ///< lines 3 on
  bool operator==(const SettingsFile&) const = default;
};

/// Line 2 of "LOGO1.DAT", such as " 2 CTABLE1.DATTIME1C.DAT 0 ".
struct MachineLine {
  i16 machine_type = 0;          ///< the screen access variant
  std::string colour_file_name;  ///< "CTABLEn.DAT"
  std::string test_table_name;   ///< the test table, written right behind the colour name
  i16 oem_code = 0;              ///< the machine code of the machine record
  bool operator==(const MachineLine&) const = default;
};

/// The seven integers of line 1, separated by blanks or commas; nothing, and `error` set, when
/// the line holds anything else or another count.
std::optional<std::array<i16, 7>> parse_settings_line(std::string_view line, std::string& error);

/// Line 2: the machine type, the two names written together (split behind the ".DAT" that ends
/// the CTABLE name) and the code. Nothing when the line does not have that form.
std::optional<MachineLine> parse_machine_line(std::string_view line);

/// Reads "LOGO1.DAT" from `files`' directory under file `number` and closes it. Line 1 must
/// hold the seven values (error 80 at line 1), lines 1 and 2 must be there (error 62 at the line
/// missing) and at most 100 lines may follow (error 80 at line 103); the file's own errors (53 when
/// missing) pass unchanged. Every error is a `RuntimeError` naming the file and the line.
SettingsFile read_settings_file(runtime::FileTable& files, int number);

/// Writes "LOGO1.DAT" anew under file `number` from `settings`: the values, the machine line
/// and the logo lines. The old file is replaced only once the new one is complete (see
/// `FileTable::open_output`), so a failure leaves it as it was; the table's errors pass
/// unchanged. `opened` runs once the file is open for output, before anything is written. The
/// one writer of the file, for `setup` and the hub.
void write_settings_file(runtime::FileTable& files, int number, const SettingsFile& settings,
                         const std::function<void()>& opened = {});

/// The machine data of `settings`' line 2; error 80 at "LOGO1.DAT" line 2 when it does not
/// have their form.
MachineLine machine_line_of(const SettingsFile& settings);

/// What breaks the rules of `settings` beyond its reading: a value setup never writes (at line
/// 1) and a machine type outside 1 to 5 (at line 2). A machine line that does not have its form
/// is error 80 at line 2, as `machine_line_of` reads it.
FormatFaults settings_file_faults(const SettingsFile& settings);

/// Line 1 as the settings are written: each value as the console prints an integer
/// (" 0  1  1  7  0  2  0 ").
std::string settings_line(const std::array<i16, 7>& values);
/// Line 2 as it is written (" 2 CTABLE1.DATTIME1C.DAT 0 ").
std::string machine_line_text(const MachineLine& machine);

}  // namespace kw::formats
