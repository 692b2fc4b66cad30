#include "hub/course_settings.h"

#include <algorithm>
#include <cctype>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::hub {
namespace {

constexpr int kFile = 1;

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Reads an integer at the front of `text` and removes it; false when none stands there.
bool take_int(std::string_view& text, i16& value) {
  text = trim(text);
  std::size_t n = 0;
  if (n < text.size() && (text[n] == '-' || text[n] == '+')) ++n;
  const std::size_t digits_from = n;
  while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  if (n == digits_from || n - digits_from > 5) return false;
  const long v = std::stol(std::string(text.substr(0, n)));
  if (v < -32768 || v > 32767) return false;
  value = static_cast<i16>(v);
  text.remove_prefix(n);
  return true;
}

runtime::RuntimeError bad_line(const std::string& file, int line, std::string message) {
  return runtime::RuntimeError{runtime::kBadData, file, line, std::move(message)};
}

}  // namespace

bool parse_handover_line(std::string_view line, CourseSettings& settings) {
  std::string_view rest = line;
  if (!take_int(rest, settings.machine_type)) return false;
  rest = trim(rest);
  const std::size_t last_blank = rest.find_last_of(' ');
  if (last_blank == std::string_view::npos) return false;
  std::string_view code = rest.substr(last_blank);
  if (!take_int(code, settings.oem_code) || !trim(code).empty()) return false;
  const std::string names(trim(rest.substr(0, last_blank)));
  std::string upper = names;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  const std::size_t dat = upper.find(".DAT", 6);
  if (upper.rfind("CTABLE", 0) != 0 || dat == std::string::npos) return false;
  settings.colour_file_name = names.substr(0, dat + 4);
  settings.test_table_name = names.substr(dat + 4);
  return !settings.test_table_name.empty();
}

CourseSettings read_course_settings(runtime::FileTable& files) {
  const std::string name = "LOGO1.DAT";
  files.open_input(kFile, name);
  CourseSettings settings;
  if (files.at_end(kFile)) throw bad_line(name, 1, "the settings line is missing");
  std::string_view values_line;
  const std::string line1 = files.read_line(kFile);
  values_line = line1;
  for (auto& value : settings.values) {
    while (!values_line.empty() && values_line.front() == ',') values_line.remove_prefix(1);
    if (!take_int(values_line, value)) throw bad_line(name, 1, "seven integers expected");
  }
  if (files.at_end(kFile)) throw bad_line(name, 2, "the machine line is missing");
  if (!parse_handover_line(files.read_line(kFile), settings)) {
    throw bad_line(name, 2, "machine type, CTABLE and TIME file names and machine code expected");
  }
  constexpr std::size_t kMaxLogoLines = 100;
  while (!files.at_end(kFile) && settings.logo_lines.size() < kMaxLogoLines) {
    settings.logo_lines.push_back(files.read_line(kFile));
  }
  files.close(kFile);
  return settings;
}

MachineFactors read_machine_factors(runtime::FileTable& files, i16 oem_code) {
  files.open_input(kFile, "MACHINE.DAT");
  MachineFactors factors;
  while (!files.at_end(kFile)) {
    const i16 code = files.read_int(kFile);
    files.read_text(kFile);  // name
    files.read_int(kFile);   // machine type
    const i16 delay_scale = files.read_int(kFile);
    files.read_int(kFile);  // colour table number
    files.read_int(kFile);  // test table number
    const i16 tone_length_factor = files.read_int(kFile);
    if (code == oem_code) {
      factors = {delay_scale, tone_length_factor};
      break;
    }
  }
  files.close(kFile);
  return factors;
}

runtime::SharedBlock shared_block_for(const CourseSettings& settings, const MachineFactors& factors,
                                      bool mono_adapter, i16 menu_choice) {
  runtime::SharedBlock block;
  block.menu_choice = menu_choice;
  block.speed_setting = settings.values[3];
  block.sound_flag = settings.values[2];
  block.display_flag = mono_adapter ? 1 : settings.values[0];
  block.delay_scale = factors.delay_scale;
  block.machine_type = settings.machine_type;
  block.colour_file_name = settings.colour_file_name;
  block.test_table_name = settings.test_table_name;
  block.report_flag = settings.values[4];
  block.tone_length_factor = factors.tone_length_factor;
  return block;
}

}  // namespace kw::hub
