#include "formats/race_text.h"

#include <algorithm>

#include "platform/translation.h"
#include "runtime/errors.h"

namespace kw::formats {

RaceTextFile race_text_file(i16 drill_level) {
  return drill_level >= 1 && drill_level <= 3 ? kRaceTextFiles[drill_level - 1] : kRaceTextFiles[0];
}

std::string race_line_problem(std::string_view line) {
  // TRANSLATORS: what is wrong with a line of a race text, after "line" (see "line %s").
  if (line.empty()) return _("is empty");
  if (line.front() == ' ') return _("begins with a blank");
  if (line.back() == ' ') return _("ends with a blank");
  int words = 1;
  int chars = 0;
  for (char ch : line) {
    if (ch != ' ') {
      if (++chars > kMaxRaceWordChars) return _("has a word of more than 18 characters");
    } else if (++words > kMaxRaceWords) {
      return _("has more than 14 words");
    } else {
      chars = 0;
    }
  }
  return "";
}

namespace {

/// True for the characters a keyboard types: those of codes 33 to 126 and the accented
/// letters of code page 437 (codes 128 to 154 and 160 to 165), which keyboards of other
/// languages type.
bool typeable(unsigned code) {
  return (code >= 33 && code <= 126) || (code >= 128 && code <= 154) ||
         (code >= 160 && code <= 165);
}

/// What is wrong with one race line (trailing blanks already removed), or the empty text.
/// The keystroke loop's own rule comes first, then the course's: single blanks only, and only
/// characters a keyboard types.
std::string line_fault(const std::string& line) {
  if (std::string problem = race_line_problem(line); !problem.empty()) {
    // TRANSLATORS: a line of a race text and what is wrong with it ("is empty", "begins with a
    // blank", "has more than 14 words").
    return platform::printed(_("line %s"), problem.c_str());
  }
  if (line.find("  ") != std::string::npos) return _("line has two blanks in a row");
  for (char c : line) {
    auto code = static_cast<unsigned char>(c);
    if (code != ' ' && !typeable(code)) {
      return platform::printed(_("line holds the character of code %d, which is not on the "
                                 "keyboard"),
                               code);
    }
  }
  return "";
}

/// A record as a line: without its trailing blanks.
std::string record_line(std::string record) {
  record.erase(record.find_last_not_of(' ') + 1);
  return record;
}

[[noreturn]] void bad_race_text(const RaceTextFile& race, std::string message) {
  throw runtime::RuntimeError{runtime::kBadData, race.name, 0, std::move(message)};
}

}  // namespace

std::string race_record(const RaceTextFile& race, std::string_view line) {
  std::string record(line.substr(0, std::min<std::size_t>(line.size(), race.record_length)));
  record.resize(static_cast<std::size_t>(race.record_length), ' ');
  return record;
}

std::vector<std::string> race_lines(const RaceTextFile& race, std::string_view bytes) {
  const auto length = static_cast<std::size_t>(race.record_length);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
    lines.push_back(record_line(std::string(bytes.substr(at, length))));
  }
  return lines;
}

void open_race_text(runtime::FileTable& files, int file_number, const RaceTextFile& race) {
  files.open_random(file_number, race.name, race.record_length);
  if (const long records = files.record_count(file_number); records < kRaceTextRecords) {
    // TRANSLATORS: practice shows this text in English, with any count of records from 0.
    bad_race_text(race, platform::printed(_("holds %ld records of %d characters, a race needs %d"),
                                          records, race.record_length, kRaceTextRecords));
  }
}

std::string read_race_line(runtime::FileTable& files, int file_number, const RaceTextFile& race,
                           long record) {
  std::string line = record_line(files.get(file_number, record));
  if (line.empty()) bad_race_text(race, platform::printed(_("record %ld is blank"), record));
  return line;
}

FormatFaults race_text_faults(const RaceTextFile& race, std::string_view bytes) {
  FormatFaults faults;
  const auto length = static_cast<std::size_t>(race.record_length);
  auto record = [&](std::size_t r) { return bytes.substr((r - 1) * length, length); };
  const std::size_t records = bytes.size() / length;
  if (bytes.size() % length != 0) {
    // A line written longer than the record pushes every record behind it along; the first
    // record that is full to its last column is the likely culprit.
    std::size_t suspect = 1;
    while (suspect < records && record(suspect).back() == ' ') ++suspect;
    faults.push_back(
        {static_cast<int>(suspect),
         platform::printed(ngettext("%zu byte is not a whole number of %zu-character records: is "
                                    "line %zu longer than %zu characters for level %d?",
                                    "%zu bytes is not a whole number of %zu-character records: is "
                                    "line %zu longer than %zu characters for level %d?",
                                    bytes.size()),
                           bytes.size(), length, suspect, length, race.level)});
    return faults;
  }
  if (records < kRaceTextRecords) {
    faults.push_back({static_cast<int>(records),
                      platform::printed(ngettext("has %zu line, the race draws from 24",
                                                 "has %zu lines, the race draws from 24", records),
                                        records)});
  }
  if (records > kRaceTextRecords) {
    faults.push_back({kRaceTextRecords + 1,
                      platform::printed(_("line %d is never chosen: the race draws from the first "
                                          "24 lines"),
                                        kRaceTextRecords + 1),
                      true});
  }
  const std::vector<std::string> lines = race_lines(race, bytes);
  for (std::size_t r = 1; r <= std::min<std::size_t>(records, kRaceTextRecords); ++r) {
    if (std::string fault = line_fault(lines[r - 1]); !fault.empty()) {
      faults.push_back({static_cast<int>(r), fault});
    }
  }
  return faults;
}

}  // namespace kw::formats
