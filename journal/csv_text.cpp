#include "journal/csv_text.h"

#include <algorithm>

namespace kw::journal {
namespace {

bool needs_quotes(std::string_view field) {
  if (field.empty()) return false;
  return field.find_first_of(",\"\r\n") != std::string_view::npos || field.front() == ' ' ||
         field.back() == ' ';
}

// A text that a spreadsheet would take for a formula: one beginning with =, +, -, @ or a tab.
// A text beginning with the guard's quote and one of these (or a second quote) is guarded too,
// so that reading takes exactly one quote off whatever was written.
constexpr std::string_view kFormulaStarts = "=+-@\t";
constexpr char kGuard = '\'';

bool guarded_start(std::string_view field) {
  return !field.empty() && kFormulaStarts.find(field.front()) != std::string_view::npos;
}

bool needs_guard(std::string_view field) {
  return guarded_start(field) || (field.size() > 1 && field.front() == kGuard &&
                                  (guarded_start(field.substr(1)) || field[1] == kGuard));
}

}  // namespace

void append_text_field(std::string& line, std::string_view text) {
  std::string field = needs_guard(text) ? kGuard + std::string(text) : std::string(text);
  std::replace(field.begin(), field.end(), '\0', ' ');
  if (!needs_quotes(field)) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

std::string_view unguarded(std::string_view field) {
  return field.size() > 1 && field.front() == kGuard && needs_guard(field.substr(1))
             ? field.substr(1)
             : field;
}

bool CsvFields::next_quoted(std::string_view& field) {
  std::size_t& i = pos_;
  unquoted_.clear();
  ++i;
  for (;;) {
    if (i >= line_.size()) {
      done_ = damaged_ = true;
      return false;
    }
    if (line_[i] == '"') {
      if (i + 1 < line_.size() && line_[i + 1] == '"') {
        unquoted_ += '"';
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    unquoted_ += line_[i++];
  }
  if (i < line_.size() && line_[i] != ',') {
    done_ = damaged_ = true;
    return false;
  }
  field = unquoted_;
  done_ = i >= line_.size();
  ++i;  // past the comma
  return true;
}

}  // namespace kw::journal
