/*
 * Turns what a race measured into figures held as whole tenths, and carries a Record to a CSV line
 * and back. set_measures fills the figures, format_record writes the fields in the order of
 * kHeader, and parse_record splits a line and checks form and range before it hands out a Record.
 * Writing and reading share the field order, the outcome words and the one-decimal form, so a
 * change to one side needs the same change on the other.
 */
#include "journal/journal_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

#include "journal/csv_text.h"

namespace kw::journal {
namespace {

constexpr std::size_t kFields = 15;

// a / b rounded to the nearest integer, halves away from zero; b > 0.
long rounded_ratio(std::int64_t a, std::int64_t b) {
  // For odd b no exact half exists, so cutting b / 2 down does no harm: 1913 / 5 gives (1913 + 2)
  // / 5 = 383, for 382.6. Negative values are rounded as positives, since division cuts towards
  // zero.
  const std::int64_t half = b / 2;
  return static_cast<long>(a >= 0 ? (a + half) / b : -((-a + half) / b));
}

// The fields of a CSV line, unquoted.
using Fields = std::array<std::string, kFields>;

// Splits a CSV line into its fields; false when it does not hold exactly kFields, or when it is
// damaged.
bool split_fields(std::string_view line, Fields& fields) {
  CsvFields in(line);
  std::size_t k = 0;
  for (std::string_view field; in.next(field); ++k) {
    // The count is checked before the write, so a sixteenth field ends the loop instead of landing
    // past the array.
    if (k == kFields) return false;
    fields[k] = field;
  }
  return !in.damaged() && k == kFields;
}

// A figure with exactly one decimal, in tenths.
bool parse_tenths(std::string_view text, long& tenths, long low, long high) {
  const std::size_t dot = text.size() >= 3 ? text.size() - 2 : std::string_view::npos;
  if (dot == std::string_view::npos || text[dot] != '.') return false;
  long whole = 0;
  long tenth = 0;
  // The minus is refused here because an integer has no negative zero to carry the sign of "-0.5".
  // The bound on the whole part keeps whole * 10 + tenth within a 32-bit long.
  if (text.front() == '-' || !whole_field(text.substr(0, dot), whole, 0, 100'000'000) ||
      !whole_field(text.substr(dot + 1), tenth, 0, 9)) {
    return false;
  }
  tenths = whole * 10 + tenth;
  return tenths >= low && tenths <= high;
}

bool digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<Outcome> outcome_of(std::string_view name) {
  for (Outcome o : {Outcome::kFinished, Outcome::kCaught, Outcome::kStopped}) {
    if (outcome_name(o) == name) return o;
  }
  return std::nullopt;
}

}  // namespace

void set_measures(Record& record, const Measures& m) {
  record.chars = m.chars;
  record.errors = m.errors;
  record.seconds_10 = rounded_ratio(m.elapsed_ms, 100);
  // 600'000 is the milliseconds of a minute times ten for the tenths; a sixth of it serves words
  // of six characters. The product is taken in 64 bits: 100,000 characters already give
  // 60,000,000,000.
  record.cpm_10 =
      m.elapsed_ms > 0 ? rounded_ratio(std::int64_t{m.chars} * 600'000, m.elapsed_ms) : 0;
  record.wpm_10 =
      m.elapsed_ms > 0 ? rounded_ratio(std::int64_t{m.chars} * 100'000, m.elapsed_ms) : 0;
  record.accuracy_10 =
      m.judged_keys > 0
          ? rounded_ratio(std::int64_t{m.judged_keys - m.errors} * 1000, m.judged_keys)
          : 0;
}

std::string_view outcome_name(Outcome outcome) {
  switch (outcome) {
    case Outcome::kCaught:
      return "caught";
    case Outcome::kStopped:
      return "stopped";
    default:
      return "finished";
  }
}

bool valid_time(std::string_view t) {
  // The length is settled first, so that i stays within kShape. Only the shape is tested: month 99
  // passes here, and seconds_of does the calendar and clock checks.
  if (t.size() != 25) return false;
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd+dd:dd";
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char want = kShape[i];
    if (want == 'd') {
      if (!digits(t.substr(i, 1))) return false;
    } else if (want == '+') {
      if (t[i] != '+' && t[i] != '-') return false;
    } else if (t[i] != want) {
      return false;
    }
  }
  return true;
}

long wpm5_of_cpm(long cpm_10) {
  return rounded_ratio(cpm_10, 5);
}

long wpm5_10(const Record& record) {
  return wpm5_of_cpm(record.cpm_10);
}

long wpm5_of_wpm(long wpm_10) {
  return rounded_ratio(std::int64_t{wpm_10} * 6, 5);
}

std::string tenths_text(long tenths) {
  // The sign is put on separately, because -5 / 10 is 0 and would lose it: -5 gives "-0.5".
  const long magnitude = std::labs(tenths);
  return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
         std::to_string(magnitude % 10);
}

std::string format_record(const Record& r) {
  std::string course = r.course;
  for (char& c : course) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::string line;
  line.reserve(96 + course.size() + r.missed.size());
  append_text_field(line, r.time);
  line += ',';
  append_text_field(line, course);
  // These twelve fields hold numbers or a plain word, so they need no quoting; parse_record reads
  // them by position as f[2] to f[13].
  for (const std::string& field :
       {std::to_string(r.level), std::to_string(r.speed), std::string(outcome_name(r.outcome)),
        std::to_string(r.lines), std::to_string(r.chars), std::to_string(r.errors),
        tenths_text(r.seconds_10), tenths_text(r.cpm_10), tenths_text(r.wpm_10),
        tenths_text(r.accuracy_10), std::to_string(r.points), std::to_string(r.total)}) {
    line += ',';
    line += field;
  }
  line += ',';
  append_text_field(line, r.missed);
  line += '\n';
  return line;
}

std::optional<Record> parse_record(std::string_view line) {
  // A line from a file with CRLF line ends still carries the CR, which would otherwise count as
  // part of the last field.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A NUL byte is in no text that a race writes, and would cut the line short where it is shown.
  if (line.find('\0') != std::string_view::npos) return std::nullopt;
  Fields f;
  if (!split_fields(line, f)) return std::nullopt;
  Record r;
  long level = 0;
  long speed = 0;
  long lines = 0;
  const auto outcome = outcome_of(f[4]);
  // A line end in a course name is written as a blank: a name holding one was not written here.
  if (!valid_time(f[0]) || f[1].empty() || f[1].find_first_of("\r\n") != std::string_view::npos ||
      !outcome || !whole_field(f[2], level, 1, 3) || !whole_field(f[3], speed, 1, 999) ||
      !whole_field(f[5], lines, 0, 6) || !whole_field(f[6], r.chars, 0, 100'000) ||
      !whole_field(f[7], r.errors, 0, 100'000) ||
      !parse_tenths(f[8], r.seconds_10, 0, 1'000'000'000) ||
      !parse_tenths(f[9], r.cpm_10, 0, 1'000'000'000) ||
      !parse_tenths(f[10], r.wpm_10, 0, 1'000'000'000) ||
      !parse_tenths(f[11], r.accuracy_10, 0, 1000) ||
      !whole_field(f[12], r.points, -1'000'000, 1'000'000) ||
      !whole_field(f[13], r.total, -1'000'000, 1'000'000)) {
    return std::nullopt;
  }
  r.time = f[0];
  r.course = unguarded(f[1]);
  r.level = static_cast<int>(level);
  r.speed = static_cast<int>(speed);
  r.outcome = *outcome;
  r.lines = static_cast<int>(lines);
  r.missed = unguarded(f[14]);
  return r;
}

}  // namespace kw::journal
