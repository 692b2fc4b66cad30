#pragma once
// The journal file: where it lives, appending one race to it, and reading it back.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "journal/journal_record.h"

namespace kw::journal {

/// `$XDG_STATE_HOME/keywise/journal.csv`, or `~/.local/state/keywise/journal.csv` when
/// XDG_STATE_HOME is unset, empty or not an absolute path; empty when neither gives a place
/// (a relative HOME gives none).
/// The arguments are the variables' values (null when unset).
std::filesystem::path journal_path(const char* xdg_state_home, const char* home);

/// Where `practice` keeps its journal: the file, and the name of the course being typed.
struct Destination {
  std::filesystem::path path;  ///< empty: no journal is kept
  std::string course = "unknown";
  /// The file of the user's class membership (see class_copy.h), read at each race; empty: none.
  std::filesystem::path membership = {};
};

/// The destination of the races from the values of XDG_STATE_HOME, HOME and the name of the
/// course being typed (null when unset): the course "unknown" when no name is given.
Destination destination_of(const char* xdg_state_home, const char* home, const char* course_name);

/// Appends `record` to the journal at `path` in one write, whole or not at all, creating the
/// file with the header and the record at once where it is missing (see runtime/append_file.h:
/// a link, a FIFO or a device there is refused). Returns an empty text, or what went wrong:
/// "cannot write PATH: CAUSE".
std::string append_record(const std::filesystem::path& path, const Record& record);

/// What reading a journal met besides its races.
struct ReadResult {
  long damaged = 0;   ///< lines that are neither a header, nor empty, nor a race
  std::string error;  ///< "cannot read PATH: CAUSE" when the file could not be read (on)
  bool ok() const { return error.empty(); }
};

/// Reads the CSV file at `path` a line at a time, in memory that does not grow with it, and
/// hands each line that is neither empty nor `header` to `line`, which says whether it was
/// sound; lines it refuses and lines longer than 64 KiB are counted as damaged. A file that
/// does not exist has no line; one that cannot be read gives the error, after the lines read
/// before it.
ReadResult read_csv_lines(const std::filesystem::path& path, std::string_view header,
                          const std::function<bool(std::string_view)>& line);

/// Reads the journal at `path` a line at a time, in memory that does not grow with it, and
/// hands each race from `since` on (a date "YYYY-MM-DD" compared with the date of its `time`;
/// every race when empty) to `race`, in file order. Header lines and empty lines are passed,
/// damaged lines (a line longer than 64 KiB too) counted. A journal that does not exist has no
/// race; one that cannot be read gives the error, after the races read before it.
ReadResult read_journal(const std::filesystem::path& path, std::string_view since,
                        const std::function<void(const Record&)>& race);

/// The day of the calendar written YYYY-MM-DD; nothing for text that is none.
std::optional<std::chrono::sys_days> day_of(std::string_view date);

/// True for a day of the calendar written YYYY-MM-DD.
bool valid_date(std::string_view date);

}  // namespace kw::journal
