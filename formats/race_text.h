#pragma once
// The race text files "RAND1" to "RAND3": random-access files of one record length per level,
// whose first 24 records the race draws its six lines from, and the rule a race line keeps so
// that the keystroke loop can hold it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "formats/course_fields.h"
#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

/// The records a race draws from.
inline constexpr int kRaceTextRecords = 24;
/// Most words a race line holds and most characters a word holds.
inline constexpr int kMaxRaceWords = 14;
inline constexpr int kMaxRaceWordChars = 18;

/// The race text file of one level.
struct RaceTextFile {
  const char* name;
  int record_length;
  int level;
};
inline constexpr std::array<RaceTextFile, 3> kRaceTextFiles = {
    {{"RAND1", 45, 1}, {"RAND2", 52, 2}, {"RAND3", 56, 3}}};

/// The race text file of `drill_level` 1 to 3; "RAND1" for any other level.
RaceTextFile race_text_file(i16 drill_level);

/// What keeps `line` (a record without its trailing blanks) from fitting the keystroke loop,
/// such as "has more than 14 words"; the empty text when it fits. Every blank ends a word, so
/// two blanks in a row hold an empty word; a line that is empty, or begins or ends with a
/// blank, does not fit (its first or last word would be empty: the one could never be typed,
/// the other would never end), nor one of more than 14 words or with a word of more than 18
/// characters.
std::string race_line_problem(std::string_view line);

/// The record of `race` that holds `line`: the line padded with blanks to the record length.
std::string race_record(const RaceTextFile& race, std::string_view line);

/// The lines of the race text file `race` whose whole contents are `bytes`: each whole record
/// without its trailing blanks.
std::vector<std::string> race_lines(const RaceTextFile& race, std::string_view bytes);

/// Opens the race text file `race` for random access under `file_number` of `files`. A file of
/// fewer than 24 whole records is bad data naming the file ("holds 23 records of 45
/// characters, a race needs 24").
void open_race_text(runtime::FileTable& files, int file_number, const RaceTextFile& race);

/// The line of record `record` (from 1) of the race text file `race` open under `file_number`:
/// the record without its trailing blanks. A blank record is bad data naming the file.
std::string read_race_line(runtime::FileTable& files, int file_number, const RaceTextFile& race,
                           long record);

/// What breaks the rules of the race text file `race` whose whole contents are `bytes`: a size
/// that is not whole records (naming the line likely written too long), fewer than 24 records
/// (and, as a warning, more), and a line of the first 24 that the keystroke loop cannot hold,
/// that holds two blanks in a row or a character no keyboard types.
FormatFaults race_text_faults(const RaceTextFile& race, std::string_view bytes);

}  // namespace kw::formats
