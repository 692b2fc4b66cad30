#include "setup/settings_file.h"

#include <charconv>

#include "runtime/text.h"

namespace kw::setup {

namespace {

constexpr char kSettingsName[] = "LOGO1.DAT";

bool is_separator(char c) {
  return c == ' ' || c == ',' || c == '\t';
}

}  // namespace

std::string settings_line(const std::array<i16, 7>& values) {
  std::string line;
  for (i16 value : values) line += runtime::print_number(value);
  return line;
}

std::string handover_line(const SetupState& st) {
  return runtime::print_number(st.screen.machine_type) + st.colour_file_name + st.test_table_name +
         runtime::print_number(st.oem_code);
}

std::optional<std::array<i16, 7>> parse_settings_line(std::string_view line, std::string& error) {
  std::array<i16, 7> values{};
  std::size_t count = 0;
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && is_separator(line[pos])) ++pos;
    if (pos == line.size()) break;
    std::size_t end = pos;
    while (end < line.size() && !is_separator(line[end])) ++end;
    const std::string_view token = line.substr(pos, end - pos);
    const std::size_t digits = token.front() == '+' ? 1 : 0;  // from_chars takes "-" only
    i16 value = 0;
    const auto [stop, failure] =
        std::from_chars(token.data() + digits, token.data() + token.size(), value);
    if (failure != std::errc() || stop != token.data() + token.size()) {
      error = "\"" + std::string(token) + "\" is not a settings value";
      return std::nullopt;
    }
    if (count == values.size()) {
      error = "more than 7 settings values";
      return std::nullopt;
    }
    values[count++] = value;
    pos = end;
  }
  if (count < values.size()) {
    error = std::to_string(count) + " settings values, 7 expected";
    return std::nullopt;
  }
  return values;
}

void read_settings(runtime::Runtime& rt, SetupState& st) {
  runtime::FileTable& files = rt.files();
  st.statement = 26100;
  files.open_input(kSettingsFile, kSettingsName);
  std::string error;
  const std::optional<std::array<i16, 7>> values =
      parse_settings_line(files.read_line(kSettingsFile), error);
  if (!values) throw runtime::RuntimeError{runtime::kBadData, kSettingsName, 1, error};
  st.values = *values;
  files.read_line(kSettingsFile);  // the machine data are found afresh on every run

  st.statement = 26110;
  st.logo_lines.clear();
  while (!files.at_end(kSettingsFile)) {
    if (static_cast<int>(st.logo_lines.size()) == kMaxLogoLines) {
      throw runtime::RuntimeError{runtime::kBadData, kSettingsName, 3 + kMaxLogoLines,
                                  "more than 100 text lines after line 2"};
    }
    st.logo_lines.push_back(files.read_line(kSettingsFile));
  }
  files.close(kSettingsFile);
}

void write_settings(runtime::Runtime& rt, SetupState& st) {
  runtime::FileTable& files = rt.files();
  st.statement = 26190;
  files.open_output(kSettingsFile, kSettingsName);
  st.statement = 26197;
  st.values[6] = 0;
  files.write_line(kSettingsFile, settings_line(st.values));
  files.write_line(kSettingsFile, handover_line(st));
  for (const std::string& line : st.logo_lines) files.write_line(kSettingsFile, line);
  files.close(kSettingsFile);
}

}  // namespace kw::setup
