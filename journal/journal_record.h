#pragma once
// One race of the journal: its CSV line, written by `practice` when a race ends and read back
// by the hub's progress pages and its CSV export.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw::journal {

/// The journal's header line (without its line end).
inline constexpr std::string_view kHeader =
    "time,course,level,speed,outcome,lines,chars,errors,seconds,cpm,wpm,accuracy,points,total,"
    "missed";

/// How a race ended.
enum class Outcome { kFinished, kCaught, kStopped };

/// The Enter key where it stands among the missed characters.
inline constexpr std::string_view kEnterMark = "\u21b5";

/// One race. Figures with one decimal are held in tenths.
struct Record {
  std::string time;    ///< local time, ISO 8601 with its offset: 2026-12-25T14:03:07+01:00
  std::string course;  ///< the course's name
  int level = 1;       ///< 1..3
  int speed = 0;       ///< the chaser's speed, words a minute
  Outcome outcome = Outcome::kFinished;
  int lines = 0;         ///< lines completed
  long chars = 0;        ///< characters of the words typed correctly, one separator between
  long errors = 0;       ///< errors of the race
  long seconds_10 = 0;   ///< first key to the end of the race, tenths of a second
  long cpm_10 = 0;       ///< chars a minute, tenths
  long wpm_10 = 0;       ///< chars / 6 a minute, tenths
  long accuracy_10 = 0;  ///< correct keys in per mille of the judged keys
  long points = 0;       ///< the race's score as the results screen shows it
  long total = 0;        ///< the total that goes into the history of totals
  std::string missed;    ///< the expected characters of the errors, in order (UTF-8)
  bool operator==(const Record&) const = default;
};

/// What a race measured, from which the figures of its record follow.
struct Measures {
  long chars = 0;               ///< characters of the words typed correctly
  std::int64_t elapsed_ms = 0;  ///< machine time from the first key to the end
  long judged_keys = 0;         ///< keys judged against the text
  long errors = 0;              ///< of which wrong
};

/// Fills `chars`, `errors`, `seconds_10`, `cpm_10`, `wpm_10` and `accuracy_10` from `m`
/// (a race of no time has no speed, one of no judged key no accuracy: 0).
void set_measures(Record& record, const Measures& m);

/// Words of five characters a minute, as schools grade typing, in tenths: the characters a
/// minute over five (Keywise's own `wpm_10` counts words of six).
long wpm5_10(const Record& record);

/// The outcome's word in the journal: finished, caught or stopped.
std::string_view outcome_name(Outcome outcome);

/// The record as one CSV line with its line end; fields holding a comma, a quote, a line end
/// or a leading or trailing blank are quoted, and line ends in the course's name and NUL bytes
/// are blanks. A text that a spreadsheet would take for a formula (beginning with =, +, -, @ or
/// a tab) is guarded with a leading ' (as is one beginning with ' and one of these, or '').
std::string format_record(const Record& record);

/// The record of one CSV line (without its line end), the guards of its texts taken off;
/// nothing when the line is damaged: not 15 fields, a field out of its form or range, or a NUL
/// byte anywhere.
std::optional<Record> parse_record(std::string_view line);

/// True for a race's `time`: 2026-12-25T14:03:07+01:00.
bool valid_time(std::string_view time);

/// Words of five characters a minute, the standard measure, from characters a minute (tenths
/// both): cpm / 5.
long wpm5_of_cpm(long cpm_10);
/// The same from Keywise's words of six characters a minute (tenths both): wpm x 6 / 5.
long wpm5_of_wpm(long wpm_10);

/// A tenths figure as text with one decimal ("42.5", "-3.0").
std::string tenths_text(long tenths);

}  // namespace kw::journal
