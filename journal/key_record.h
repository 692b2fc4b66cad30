#pragma once
// The record of every key: one CSV line per race in `keys.csv` beside the journal, written by
// `practice` as the race's journal line is, and read back by the hub's model of each key.
//
//     time,course,key,due,missed,ms,timed
//     2026-12-25T14:03:07+01:00,everyday,Space,9,0,1620,9,a,12,1,2330,10,Enter,6,1,1100,5
//
// After the race's `time` and `course` (the values of its journal line) come five fields for
// each character that was due at least once: the character (Enter and Space by name), the
// times it was due, the times a wrong key was typed then, and the sum (ms) and count of the
// intervals of its right keys, an interval being the machine time since the key before.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_file.h"

namespace kw::journal {

/// The header line of `keys.csv` (without its line end): the fields of one character follow
/// `course` again for each further character.
inline constexpr std::string_view kKeysHeader = "time,course,key,due,missed,ms,timed";

/// The names of the Enter key and the space bar in `keys.csv`.
inline constexpr std::string_view kEnterName = "Enter";
inline constexpr std::string_view kSpaceName = "Space";

/// The character held for the Enter key (the space bar is " ").
inline constexpr std::string_view kEnterKey = "\r";

/// What a race recorded of one character.
struct KeyCount {
  std::string key;      ///< the character due, UTF-8; kEnterKey for Enter
  long due = 0;         ///< times it was due, 1 or more
  long missed = 0;      ///< of which a wrong key was typed
  std::int64_t ms = 0;  ///< sum of the intervals of its right keys
  long timed = 0;       ///< right keys with an interval (the race's first key has none)
  bool operator==(const KeyCount&) const = default;
};

/// One race's line of `keys.csv`.
struct KeysRecord {
  std::string time;    ///< as in the journal
  std::string course;  ///< as in the journal
  std::vector<KeyCount> keys;
  bool operator==(const KeysRecord&) const = default;
};

/// `keys.csv` beside the journal at `journal`; empty when `journal` is.
std::filesystem::path keys_path(const std::filesystem::path& journal);

/// The record as one CSV line with its line end (texts guarded and quoted as in the journal).
std::string format_keys_record(const KeysRecord& record);

/// The record of one line (without its line end); nothing when it is damaged: no valid time
/// or course, no character, a character's fields incomplete or out of range (missed more than
/// due, more timed keys than right ones), a NUL byte.
std::optional<KeysRecord> parse_keys_record(std::string_view line);
/// The same into `record`, whose room is used again; false (and `record` unspecified) when the
/// line is damaged.
bool parse_keys_record(std::string_view line, KeysRecord& record);

/// Appends `record` to the file at `path` as the journal appends its races: one write, whole
/// or not at all, a new file with its header at once. An empty text, or "cannot write PATH:
/// CAUSE".
std::string append_keys_record(const std::filesystem::path& path, const KeysRecord& record);

/// Reads `keys.csv` at `path` a line at a time and hands each race to `race`, in file order;
/// damaged lines (a line longer than 64 KiB too) are skipped and counted. A missing file has
/// no race.
ReadResult read_keys(const std::filesystem::path& path,
                     const std::function<void(const KeysRecord&)>& race);

}  // namespace kw::journal
