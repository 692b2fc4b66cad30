#include "formats/settings_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "formats/machine_list.h"
#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/errors.h"

namespace kw::formats {
namespace {

// A run of separators counts as one, so "1,,2" holds two values. A carriage return is not among
// them and would become part of a token.
bool is_separator(char c) {
  return c == ' ' || c == ',' || c == '\t';
}

// Differs from is_separator on purpose: a carriage return is trimmed, a comma is not.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole 16-bit number written in decimal with an optional sign, and nothing else.
std::optional<i16> whole_i16(std::string_view token) {
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
  const std::size_t digits = !token.empty() && token.front() == '+' ? 1 : 0;  // from_chars: "-"
  i16 value = 0;
  const auto [stop, failure] =
      std::from_chars(token.data() + digits, token.data() + token.size(), value);
  // Fails when nothing follows the plus, when no number starts there or it overflows 16 bits
  // ("40000"), and when characters are left over: "1.5" stops at the point with value 1.
  if (token.size() == digits || failure != std::errc() || stop != token.data() + token.size()) {
    return std::nullopt;
  }
  return value;
}

runtime::RuntimeError bad_line(int line, std::string message) {
  return runtime::RuntimeError{runtime::kBadData, kSettingsFileName, line, std::move(message)};
}

// Line `line` (1 or 2) of the file open under `number`, which must be there: else error 62 with
// the message `missing`.
std::string required_line(runtime::FileTable& files, int number, int line, const char* missing) {
  try {
    return files.read_line(number);
  } catch (const runtime::RuntimeError& e) {
    // Only the end of the input gets the new message and line; other errors of the table go on
    // unchanged.
    if (e.number != runtime::kInputPastEnd) throw;
    throw runtime::RuntimeError{e.number, kSettingsFileName, line, missing};
  }
}

}  // namespace

// Takes the line token by token; `error` is set on each failure and left untouched on success.
std::optional<std::array<i16, 7>> parse_settings_line(std::string_view line, std::string& error) {
  std::array<i16, 7> values{};
  std::size_t count = 0;
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && is_separator(line[pos])) ++pos;
    // Tested after the separators are skipped, so trailing blanks do not start an empty token.
    if (pos == line.size()) break;
    std::size_t end = pos;
    while (end < line.size() && !is_separator(line[end])) ++end;
    const std::string_view token = line.substr(pos, end - pos);
    const std::optional<i16> value = whole_i16(token);
    if (!value) {
      error = platform::printed(_("\"%s\" is not a settings value"),
                                platform::printable(token).c_str());
      return std::nullopt;
    }
    // Tested before the store, so an eighth value never lands behind the end of the array.
    if (count == values.size()) {
      error = _("more than 7 settings values");
      return std::nullopt;
    }
    values[count++] = *value;
    pos = end;
  }
  if (count < values.size()) {
    // TRANSLATORS: setup shows this text in English, with any count from 0 to 6.
    error = platform::printed(_("%zu settings values, 7 expected"), count);
    return std::nullopt;
  }
  return values;
}

// Works from both ends inwards: the first blank ends the type, the last one starts the code, and
// what lies between is the two names.
std::optional<MachineLine> parse_machine_line(std::string_view line) {
  MachineLine machine;
  // The written line begins with a blank; untrimmed, the first blank found would be at 0 and the
  // type would be empty.
  const std::string_view rest = trim(line);
  const std::size_t type_end = rest.find_first_of(" \t");
  const std::size_t last_blank = rest.find_last_of(" \t");
  if (type_end == std::string_view::npos) return std::nullopt;
  const std::optional<i16> type = whole_i16(rest.substr(0, type_end));
  const std::optional<i16> code = whole_i16(rest.substr(last_blank + 1));
  // With a single blank both searches find the same place: there are two fields and no names
  // between them.
  if (!type || !code || last_blank == type_end) return std::nullopt;
  const std::string names(trim(rest.substr(type_end, last_blank - type_end)));
  // The upper-case copy serves the search only. It has the same length, so its positions hold for
  // `names`, and the results keep the case of the file.
  std::string upper = names;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  // The first ".DAT" from position 6 on ends the colour name: in "CTABLE1.DATTIME1C.DAT" it is
  // found at 7, so the first 11 characters are the colour name and "TIME1C.DAT" the rest.
  const std::size_t dat = upper.find(".DAT", 6);
  if (upper.rfind(kColourSchemeStem, 0) != 0 || dat == std::string::npos) return std::nullopt;
  machine.machine_type = *type;
  machine.oem_code = *code;
  machine.colour_file_name = names.substr(0, dat + 4);
  machine.test_table_name = names.substr(dat + 4);
  if (machine.test_table_name.empty()) return std::nullopt;
  return machine;
}

SettingsFile read_settings_file(runtime::FileTable& files, int number) {
  files.open_input(number, kSettingsFileName);
  SettingsFile settings;
  std::string error;
  // A missing line throws from required_line before any parsing; `error` is filled only when the
  // values come back empty.
  const std::optional<std::array<i16, 7>> values = parse_settings_line(
      required_line(files, number, 1, _("the settings line is missing")), error);
  if (!values) throw bad_line(1, error);
  settings.values = *values;
  settings.machine_line = required_line(files, number, 2, _("the machine line is missing"));
  while (!files.at_end(number)) {
    if (static_cast<int>(settings.logo_lines.size()) == kMaxLogoLines) {
      throw bad_line(3 + kMaxLogoLines, _("more than 100 text lines after line 2"));
    }
    settings.logo_lines.push_back(files.read_line(number));
  }
  files.close(number);
  return settings;
}

void write_settings_file(runtime::FileTable& files, int number, const SettingsFile& settings,
                         const std::function<void()>& opened) {
  files.open_output(number, kSettingsFileName);
  // An open that throws never gets here, so the callback tells the caller that the output is
  // really open. An empty function is skipped.
  if (opened) opened();
  files.write_line(number, settings_line(settings.values));
  files.write_line(number, settings.machine_line);
  for (const std::string& line : settings.logo_lines) files.write_line(number, line);
  files.close(number);
}

MachineLine machine_line_of(const SettingsFile& settings) {
  std::optional<MachineLine> machine = parse_machine_line(settings.machine_line);
  if (!machine) {
    throw bad_line(2, _("machine type, CTABLE and TIME file names and machine code expected"));
  }
  // The programs open these names in the course directory: a path would lead out of it.
  for (const std::string& name : {machine->colour_file_name, machine->test_table_name}) {
    if (!runtime::is_plain_file_name(name)) {
      throw bad_line(2, platform::printed(_("\"%s\" is not a plain file name"),
                                          platform::printable(name).c_str()));
    }
  }
  return *machine;
}

FormatFaults settings_file_faults(const SettingsFile& settings) {
  FormatFaults faults;
  struct Domain {
    SettingsValue value;
    std::set<long> allowed;
  };
  // The values each setting may have; a pace of 5 gives "setting 4 is 5", since the message counts
  // from 1 and the enum from 0.
  for (const Domain& d : {Domain{kDisplayValue, {0, 2}},
                          {kLogoValue, {0, 1}},
                          {kSoundValue, {0, 1}},
                          {kPaceValue, {4, 7}},
                          {kReportValue, {0, 1, 2}},
                          {kStartValue, {1, 2, 3, 4}},
                          {kSpareValue, {0}}}) {
    const long value = settings.values[d.value];
    if (!d.allowed.contains(value)) {
      faults.push_back({1, platform::printed(_("setting %zu is %ld, which setup never writes"),
                                             d.value + 1, value)});
    }
  }
  const MachineLine machine = machine_line_of(settings);
  if (machine.machine_type < 1 || machine.machine_type > 5) {
    faults.push_back(
        {2, platform::printed(_("machine type %d is outside 1..5"), machine.machine_type)});
  }
  return faults;
}

// No separator is added: a printed number ends with a blank and has a blank or a minus sign in
// front, so neighbours stay apart.
std::string settings_line(const std::array<i16, 7>& values) {
  std::string line;
  for (i16 value : values) line += runtime::print_number(value);
  return line;
}

// The blanks around the printed numbers are what parse_machine_line later splits at; the names
// themselves are joined without any.
std::string machine_line_text(const MachineLine& machine) {
  return runtime::print_number(machine.machine_type) + machine.colour_file_name +
         machine.test_table_name + runtime::print_number(machine.oem_code);
}

}  // namespace kw::formats
