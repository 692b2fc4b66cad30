/*
 * Moves the settings between SetupState and the file, leaving the format to the functions in
 * formats.
 */
#include "setup/settings_file.h"

#include "formats/settings_file.h"

namespace kw::setup {

std::string handover_line(const SetupState& st) {
  return formats::machine_line_text(
      {st.screen.machine_type, st.colour_file_name, st.test_table_name, st.oem_code});
}

void read_settings(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26100;
  try {
    // The file is read into a local first, so a failed read leaves the values and logo lines in
    // `st` unchanged.
    formats::SettingsFile settings = formats::read_settings_file(rt.files(), kSettingsFile);
    st.values = settings.values;
    st.logo_lines = std::move(settings.logo_lines);
  } catch (const runtime::RuntimeError& e) {
    // The handler reports st.statement, so it must be corrected before the error goes on.
    if (e.line > 2) st.statement = 26110;  // met among the logo lines
    throw;
  }
}

void write_settings(runtime::Runtime& rt, SetupState& st) {
  st.statement = 26190;
  // This changes the state as well as the file. A retry after a write-protected disk runs the
  // whole function again from `st`.
  st.values[formats::kSpareValue] = 0;
  formats::write_settings_file(rt.files(), kSettingsFile,
                               {st.values, handover_line(st), st.logo_lines},
                               [&st] { st.statement = 26197; });
}

}  // namespace kw::setup
