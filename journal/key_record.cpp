/*
 * Turns the key counts of one race into a CSV line and back, and appends such lines to a file or
 * reads them from it. Writing names the keys that have no visible character, then guards and
 * quotes the texts; parsing undoes this and refuses a line whose figures contradict each other.
 * The two directions must change together, or lines already written will be skipped as damaged.
 */
#include "journal/key_record.h"

#include <algorithm>

#include "journal/csv_text.h"
#include "journal/journal_file.h"
#include "journal/journal_record.h"
#include "platform/translation.h"
#include "runtime/append_file.h"

namespace kw::journal {
namespace {

// The bound of a count and of a sum of intervals: far above what six lines can give.
constexpr long kMostCount = 1'000'000;
// Stays below 2,147,483,647, so a sum also fits a `long` of 32 bits, the type it is parsed into.
constexpr long kMostMs = 2'000'000'000;

// The reverse of the two name checks in `key_of`; every other key is written as it is.
std::string_view key_name(std::string_view key) {
  if (key == kEnterKey) return kEnterName;
  if (key == " ") return kSpaceName;
  return key;
}

// The bytes of the UTF-8 sequence that `lead` begins; 0 for a byte that begins none.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and bytes above 0xF4 would lead past
  // U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// The character a field names: Enter, Space, or one printable character.
std::optional<std::string_view> key_of(std::string_view field) {
  // The names come first, because with five bytes each they would fail the test for a single
  // character below.
  if (field == kEnterName) return kEnterKey;
  if (field == kSpaceName) return " ";
  if (field.empty() || static_cast<unsigned char>(field.front()) <= ' ' || field.front() == 0x7f)
    return std::nullopt;
  const std::size_t length = sequence_length(static_cast<unsigned char>(field.front()));
  if (length == 0 || length != field.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(field[i]) & 0xc0) != 0x80) return std::nullopt;
  }
  // The view still points into the caller's text and has to be copied if it is to outlive it.
  return field;
}

}  // namespace

// Without the check an empty journal path would become a plain "keys.csv" in the working
// directory.
std::filesystem::path keys_path(const std::filesystem::path& journal) {
  return journal.empty() ? journal : journal.parent_path() / "keys.csv";
}

std::string format_keys_record(const KeysRecord& r) {
  // A copy, as line ends in it become blanks: the file is read a line at a time, and the parser
  // refuses a course that holds one.
  std::string course = r.course;
  std::replace_if(
      course.begin(), course.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  std::string line;
  line.reserve(64 + r.keys.size() * 20);
  append_text_field(line, r.time);
  line += ',';
  append_text_field(line, course);
  for (const KeyCount& k : r.keys) {
    line += ',';
    append_text_field(line, key_name(k.key));
    // The order is that of the header; the casts give the list one type.
    for (const std::int64_t figure :
         {std::int64_t{k.due}, std::int64_t{k.missed}, k.ms, std::int64_t{k.timed}}) {
      line += ',';
      line += std::to_string(figure);
    }
  }
  line += '\n';
  return line;
}

bool parse_keys_record(std::string_view line, KeysRecord& r) {
  // A file saved with CRLF line ends leaves this character on each line.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.find('\0') != std::string_view::npos) return false;
  CsvFields in(line);
  std::string_view field;
  if (!in.next(field) || !valid_time(field)) return false;
  r.time = field;
  // A line end in a course name is written as a blank: a name holding one was not written here.
  if (!in.next(field) || field.empty() || field.find_first_of("\r\n") != std::string_view::npos)
    return false;
  r.course = unguarded(field);
  // The record may still hold the keys of the line before.
  r.keys.clear();
  // The loop ends at the end of the line and also at broken quoting, which `damaged()` tells apart
  // afterwards.
  while (in.next(field)) {
    const std::optional<std::string_view> key = key_of(unguarded(field));
    if (!key) return false;
    KeyCount& k = r.keys.emplace_back();
    k.key = *key;
    long ms = 0;
    std::string_view due, missed, sum, timed;
    // The order matters, since each figure bounds the next: with 3 due and 1 missed, at most 2 can
    // be timed, so "a,3,1,420,3" is refused.
    if (!in.next(due) || !whole_field(due, k.due, 1, kMostCount) || !in.next(missed) ||
        !whole_field(missed, k.missed, 0, k.due) || !in.next(sum) ||
        !whole_field(sum, ms, 0, kMostMs) || !in.next(timed) ||
        !whole_field(timed, k.timed, 0, k.due - k.missed)) {
      return false;
    }
    k.ms = ms;
  }
  return !in.damaged() && !r.keys.empty();
}

std::optional<KeysRecord> parse_keys_record(std::string_view line) {
  KeysRecord record;
  if (!parse_keys_record(line, record)) return std::nullopt;
  return record;
}

std::string append_keys_record(const std::filesystem::path& path, const KeysRecord& record) {
  const std::string header = std::string(kKeysHeader) + '\n';
  std::string cause = runtime::append_to_file(path, format_keys_record(record), header);
  return cause.empty() ? cause
                       : platform::printed(_("cannot write %s: %s"), path.c_str(), cause.c_str());
}

ReadResult read_keys(const std::filesystem::path& path,
                     const std::function<void(const KeysRecord&)>& race) {
  KeysRecord record;  // one for every line: its texts keep their room
  // `race` sees the shared record, which the next line overwrites, so a caller that keeps it must
  // copy it. Returning false marks the line as damaged.
  return read_csv_lines(path, kKeysHeader, [&](std::string_view line) {
    if (!parse_keys_record(line, record)) return false;
    race(record);
    return true;
  });
}

}  // namespace kw::journal
