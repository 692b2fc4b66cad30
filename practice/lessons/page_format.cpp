#include "practice/lessons/page_format.h"

#include <algorithm>
#include <optional>

#include "formats/header_lines.h"
#include "runtime/errors.h"

namespace kw::practice {
namespace {

using formats::DecodedHeader;
using formats::HeaderColour;
using formats::HeaderFault;
using formats::HeaderFields;
using formats::HeaderProblem;
using formats::kMaxColourEntries;

// Group lines by their role.
enum GroupLine { kLabelLine = 1, kPromptLine = 3, kLayoutLine = 4, kTimingLine = 5 };

// The driver's error text for a header problem it cannot read past; nothing for one it reads
// as it stands (a slice that is not a number reads as its value, a missing key code as 0).
std::optional<std::string> refusal(const HeaderProblem& p) {
  switch (p.fault) {
    case HeaderFault::kNotANumber:
    case HeaderFault::kShortKeyList:
      return std::nullopt;
    case HeaderFault::kColourCount:
      return "more than " + std::to_string(kMaxColourEntries) +
             " colour entries before the end mark 99";
    default:  // a short prompt line, or a count beyond the tables of the page
      return p.text;
  }
}

// The header values the presenter and the hooks use (each a slice of at most four digits, so it
// fits the machine's integer). An entry (L, 0) and the entry after it make one explicit colour.
PageLayout page_layout(const HeaderFields& f) {
  PageLayout h;
  h.line_count = i16(f.line_count);
  h.echo_row = i16(f.echo_row);
  h.echo_col = i16(f.echo_col);
  h.wait_row = i16(f.wait_row);
  h.wait_col = i16(f.wait_col);
  h.positions = f.positions;
  for (std::size_t c = 0; c < f.colours.size(); ++c) {
    const HeaderColour& e = f.colours[c];
    if (e.value == 0 && c + 1 < f.colours.size()) {
      const HeaderColour& fg_bg = f.colours[++c];
      h.colours.push_back({i16(e.line), 0, i16(fg_bg.line), i16(fg_bg.value)});
    } else {
      h.colours.push_back({i16(e.line), i16(e.value), 0, 0});
    }
  }
  h.clear_from_row = i16(f.clear_from);
  h.clear_to_row = i16(f.clear_to);
  h.echo_mode = i16(f.echo_mode);
  for (int k = 0; k < 4; ++k) h.pauses[k] = {i16(f.pauses[k].after_line), i16(f.pauses[k].units)};
  h.show_cursor_flag = i16(f.show_cursor);
  h.wait_flag = i16(f.wait_flag);
  h.accepted_keys.assign(f.accepted_keys.begin(), f.accepted_keys.end());
  return h;
}

// The values the screen layer's prompt line and status message take from the page.
PageTexts page_texts(const HeaderFields& f, std::string message_text) {
  return {.prompt_row = i16(f.prompt_row),
          .prompt_col = i16(f.prompt_col),
          .prompt_keep = i16(f.prompt_keep),
          .marker_mode = i16(f.marker_mode),
          .prompt_text = f.prompt_text,
          .message_row = i16(f.message_row),
          .message_col = i16(f.message_col),
          .message_text = std::move(message_text)};
}

}  // namespace

ParsedPage parse_page(std::span<const std::string> group, const GroupOrigin& origin,
                      std::string_view previous_message_text) {
  auto fail = [&](int k, const std::string& message) {
    // Blank lines and lines of several fields put group lines and file lines apart.
    const std::size_t i = k > 0 ? static_cast<std::size_t>(k - 1) : 0;
    const int file_line = i < origin.file_lines.size() ? origin.file_lines[i]
                                                       : origin.first_line + static_cast<int>(i);
    throw runtime::RuntimeError{runtime::kBadData, origin.file_name, file_line, message};
  };
  int size = static_cast<int>(group.size());
  if (size < kTimingLine) {
    fail(size,
         "page group has " + std::to_string(size) + " lines; a page needs its five header lines");
  }
  DecodedHeader d = formats::decode_header(group[kPromptLine - 1], group[kLayoutLine - 1],
                                           group[kTimingLine - 1]);
  auto refused = std::ranges::find_if(
      d.problems, [](const HeaderProblem& p) { return refusal(p).has_value(); });
  bool refuses = refused != d.problems.end();
  // A group too short for its text lines is met after the line count, before the colours.
  if (refuses && (refused->line == kPromptLine || refused->fault == HeaderFault::kTextLineCount)) {
    fail(refused->line, *refusal(*refused));
  }
  // The text lines stand before the terminator, which is not one of them.
  int n = d.fields.line_count;
  int available = size - (group.back() == "X999" ? 1 : 0);
  if (kTimingLine + n > available) {
    fail(kLayoutLine, "page has " + std::to_string(n) + " text lines, but its group holds only " +
                          std::to_string(available - kTimingLine));
  }
  if (refuses) fail(refused->line, *refusal(*refused));

  // A label line without a colon applies the first-character rule to the old text once more.
  std::optional<std::string> message = formats::label_message(group[kLabelLine - 1]);
  return {
      page_texts(d.fields, message ? *message : formats::message_of_label(previous_message_text)),
      page_layout(d.fields)};
}

}  // namespace kw::practice
