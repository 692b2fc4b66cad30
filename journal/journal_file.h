#pragma once
// The journal file: where it lives, appending one race to it, and reading it back.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_record.h"

namespace kw::journal {

/// `$XDG_STATE_HOME/keywise/journal.csv`, or `~/.local/state/keywise/journal.csv` when
/// XDG_STATE_HOME is unset, empty or not an absolute path; empty when neither gives a place
/// (a relative HOME gives none).
/// The arguments are the variables' values (null when unset).
std::filesystem::path journal_path(const char* xdg_state_home, const char* home);

/// The environment variable in which `keywise` hands the name of the course being typed to
/// `practice`.
inline constexpr char kCourseNameVariable[] = "KEYWISE_COURSE_NAME";

/// Where `practice` keeps its journal: the file, and the name of the course being typed.
struct Destination {
  std::filesystem::path path;  ///< empty: no journal is kept
  std::string course = "unknown";
};

/// The destination of the races from the values of XDG_STATE_HOME, HOME and
/// kCourseNameVariable (null when unset): the course "unknown" when no name is given.
Destination destination_of(const char* xdg_state_home, const char* home, const char* course_name);

/// Appends `record` to the journal at `path` in one write (the header first when the file is
/// new or empty; a line end first when the file's last line has none), creating its
/// directory. Returns an empty text, or what went wrong: "cannot write PATH: CAUSE".
std::string append_record(const std::filesystem::path& path, const Record& record);

/// The races of a journal and the lines that could not be read.
struct Contents {
  std::vector<Record> records;  ///< in file order
  long damaged = 0;             ///< lines that are neither a header nor a race
};

/// The races of journal text `text`: header lines and empty lines are skipped, damaged lines
/// counted. Only races from `since` on (a date "YYYY-MM-DD" compared with the date of `time`)
/// are kept when `since` is not empty.
Contents parse_journal(std::string_view text, std::string_view since = {});

/// `parse_journal` of the file at `path`; a journal that does not exist is empty. Returns false
/// with `error` set when the file exists and cannot be read.
bool read_journal(const std::filesystem::path& path, Contents& contents, std::string& error,
                  std::string_view since = {});

/// True for a day of the calendar written YYYY-MM-DD.
bool valid_date(std::string_view date);

}  // namespace kw::journal
