/*
 * Finds the journal's place from environment values, appends races to it and reads it back line by
 * line. Reading has two layers: read_csv_lines handles opening, headers, damage counts and errors
 * for a CSV file, and read_journal adds the parsing of races and the date limit. Nothing is kept
 * between calls, so each read starts at the top of the file.
 */
#include "journal/journal_file.h"

#include <chrono>
#include <optional>

#include "platform/translation.h"
#include "runtime/append_file.h"
#include "runtime/line_reader.h"

namespace kw::journal {

std::filesystem::path journal_path(const char* xdg_state_home, const char* home) {
  std::filesystem::path base;
  // An empty value fails the test for '/' just as a relative one does, so both fall through to the
  // home folder.
  if (xdg_state_home != nullptr && xdg_state_home[0] == '/') {
    base = xdg_state_home;
  } else if (home != nullptr && home[0] == '/') {  // a relative home is no place either
    base = std::filesystem::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return base / "keywise" / "journal.csv";
}

Destination destination_of(const char* xdg_state_home, const char* home, const char* course_name) {
  Destination destination;
  destination.path = journal_path(xdg_state_home, home);
  // Otherwise the default course of Destination stands.
  if (course_name != nullptr && course_name[0] != '\0') destination.course = course_name;
  return destination;
}

std::string append_record(const std::filesystem::path& path, const Record& record) {
  // Handed over with each append, but meant for a file that has to be created.
  const std::string header = std::string(kHeader) + '\n';
  std::string cause = runtime::append_to_file(path, format_record(record), header);
  return cause.empty() ? cause
                       : platform::printed(_("cannot write %s: %s"), path.c_str(), cause.c_str());
}

std::optional<std::chrono::sys_days> day_of(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  // Digits are checked before number() below, which subtracts '0' without looking.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (date[i] - '0');
    return value;
  };
  // "2027-02-30" gives year 2027, month 2 and day 30, which ok() then refuses.
  const std::chrono::year_month_day day{std::chrono::year{number(0, 4)},
                                        std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                        std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  if (!day.ok()) return std::nullopt;  // a day of the calendar: no month 13, no 30 February
  return std::chrono::sys_days{day};
}

bool valid_date(std::string_view date) {
  return day_of(date).has_value();
}

ReadResult read_csv_lines(const std::filesystem::path& path, std::string_view header,
                          const std::function<bool(std::string_view)>& sound) {
  ReadResult result;
  if (path.empty()) return result;
  runtime::LineReader in(path);
  // A missing file returns without an error. After a failure midway, the damaged lines counted so
  // far stay in the result.
  const auto cannot_read = [&] {
    if (!in.missing())
      result.error = platform::printed(_("cannot read %s: %s"), path.c_str(), in.fault().c_str());
    return result;
  };
  if (!in.opened()) return cannot_read();
  std::string line;
  for (runtime::LineReader::Read read; (read = in.next(line)) != runtime::LineReader::Read::kEnd;) {
    if (read == runtime::LineReader::Read::kFailed) return cannot_read();
    // Counted here without calling `sound`, as the line was not read whole.
    if (read == runtime::LineReader::Read::kOverlong) {
      ++result.damaged;
      continue;
    }
    // A header is passed wherever it stands, not just on the first line.
    if (line.empty() || line == header) continue;
    if (!sound(line)) ++result.damaged;
  }
  return result;
}

ReadResult read_journal(const std::filesystem::path& path, std::string_view since,
                        const std::function<void(const Record&)>& race) {
  return read_csv_lines(path, kHeader, [&](std::string_view line) {
    const std::optional<Record> record = parse_record(line);
    // Dates written YYYY-MM-DD sort as text in calendar order, so "2027-01-04" passes a `since` of
    // the same day. The date is the one written in the race, with no shift for its offset.
    if (record && (since.empty() || std::string_view(record->time).substr(0, 10) >= since)) {
      race(*record);
    }
    // A race before `since` is still sound and must not count as damaged.
    return record.has_value();
  });
}

}  // namespace kw::journal
