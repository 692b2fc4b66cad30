/*
 * Turns the three fixed-column header lines of a lesson page into HeaderFields and back. For
 * decoding, one SliceReader per line cuts out the numbers, and all three add to the same problem
 * list, so a fault does not stop the rest from being read. Encoding writes the same columns
 * without checking them; unencodable tells beforehand which values would not fit. The last
 * functions convert between a message and the label line that carries it.
 */
#include "formats/header_lines.h"

#include <algorithm>

#include "formats/course_fields.h"
#include "platform/printable.h"
#include "platform/translation.h"
#include "runtime/text.h"

namespace kw::formats {
namespace {

constexpr int kEndMark = 99;
constexpr const char* kLineNames[] = {N_("prompt line"), N_("layout line"), N_("timing line")};

std::string digits(int value, int width) {
  std::string text = std::to_string(value);
  // Pads with zeros on the left: 7 in width 2 gives "07". A longer number is not cut, so 100 in
  // width 2 would push every later column along. The min keeps the count of zeros from going below
  // 0.
  return std::string(width - std::min(width, static_cast<int>(text.size())), '0') + text;
}

// Blanks and then digits, the only text a number slice is meant to hold.
bool plain_number(std::string_view slice) {
  // An empty or all-blank slice passes. Blanks may stand only in front: " 5" passes, "5 " does
  // not.
  std::size_t first = slice.find_first_not_of(' ');
  return first == std::string_view::npos ||
         slice.find_first_not_of("0123456789", first) == std::string_view::npos;
}

/// Reads fixed slices of one header line and notes what is wrong in it.
class SliceReader {
 public:
  // Holds a view of the line and a reference to the list, so both must outlive the reader. The
  // reference is also what lets the const methods add problems.
  SliceReader(std::string_view line, int group_line, std::vector<HeaderProblem>& problems)
      : line_(line), group_line_(group_line), problems_(problems) {}

  /// The value of characters `first` to `first` + `width` - 1.
  int at(int first, int width) const {
    // Positions count from 1. substr throws when it starts beyond the end, so a slice past the
    // line is made empty; one that straddles the end is merely shorter.
    std::string_view slice = first > length() ? std::string_view() : line_.substr(first - 1, width);
    if (!plain_number(slice)) {
      const char* name = _(kLineNames[group_line_ - 3]);
      std::string text =
          // TRANSLATORS: a slice of a header line of a lesson page that is not a number: "layout
          // line: characters 5-6 hold "2x", not a number".
          platform::printed(_("%s: characters %d-%d hold \"%s\", not a number"), name, first,
                            first + width - 1, platform::printable(slice).c_str());
      note(HeaderFault::kNotANumber, std::move(text));
    }
    // The value is returned even after a problem was noted, so the caller always has a number to
    // go on with.
    return runtime::to_int16(runtime::val(slice));
  }
  int length() const { return static_cast<int>(line_.size()); }
  /// Records a problem of this line.
  void note(HeaderFault fault, std::string text) const {
    problems_.push_back({group_line_, fault, std::move(text)});
  }

 private:
  std::string_view line_;
  int group_line_;
  std::vector<HeaderProblem>& problems_;
};

// The colour list from character `first` up to its end mark. An entry (L, 0) is followed by
// the entry of its colours, which is taken as such even when its line digits are 99.
void read_colours(const SliceReader& layout, int first, std::vector<HeaderColour>& colours) {
  bool holds_colours = false;
  for (int p = first;; p += 4) {
    // Only the start of the entry is tested; an entry cut by the end of the line is read from the
    // characters it has.
    if (p > layout.length()) {
      layout.note(HeaderFault::kNoEndMark, _("colour list has no end mark 99"));
      return;
    }
    HeaderColour entry{layout.at(p, 2), layout.at(p + 2, 2)};
    // Tested before the limit, so a list with exactly the greatest number of entries and then its
    // mark is no fault.
    if (entry.line == kEndMark && !holds_colours) return;
    if (static_cast<int>(colours.size()) == kMaxColourEntries) {
      layout.note(HeaderFault::kColourCount,
                  platform::printed(_("more than %d colour entries"), kMaxColourEntries));
      return;
    }
    colours.push_back(entry);
    // True only for the entry right after an (L, 0). With (5, 0), (99, 7), (99, 0), the first sets
    // it, the second is stored and clears it, and the third ends the list.
    holds_colours = !holds_colours && entry.value == 0;
  }
}

}  // namespace

DecodedHeader decode_header(std::string_view prompt_line, std::string_view layout_line,
                            std::string_view timing_line) {
  DecodedHeader d;
  HeaderFields& h = d.fields;
  SliceReader prompt(prompt_line, 3, d.problems);
  h.prompt_row = prompt.at(1, 2);
  h.prompt_col = prompt.at(3, 2);
  h.prompt_keep = prompt.at(5, 1);
  h.marker_mode = prompt.at(6, 1);
  // The value is dropped; the call is made for the problem it notes when these characters are not
  // a number. The same goes for characters 9-10 and 12-14 of the timing line.
  prompt.at(7, 2);
  // Guards the substr below, which throws on a line shorter than 8. With exactly 8 characters the
  // prompt text is empty.
  if (prompt.length() < 8) {
    prompt.note(HeaderFault::kShortPrompt,
                // TRANSLATORS: practice shows this text in English, with any count from 0 to 7.
                platform::printed(_("prompt line has %d characters, at least 8"), prompt.length()));
  } else {
    h.prompt_text = prompt_line.substr(8);
  }

  SliceReader layout(layout_line, 4, d.problems);
  // Characters 3-4 are not read; encode_header fills them with "00".
  h.line_count = layout.at(1, 2);
  // The count is reported but kept, and the reading below still follows it.
  if (h.line_count < 0 || h.line_count > kMaxPageTextLines) {
    layout.note(HeaderFault::kTextLineCount,
                platform::printed(_("page has %d text lines, at most %d"), h.line_count,
                                  kMaxPageTextLines));
  }
  h.message_row = layout.at(5, 2);
  h.message_col = layout.at(7, 2);
  h.echo_row = layout.at(9, 2);
  h.echo_col = layout.at(11, 2);
  h.wait_row = layout.at(13, 2);
  h.wait_col = layout.at(15, 2);
  // Each text line takes four characters from 17 on. Two lines fill 17-24, and the colour list
  // then starts at 4 * 2 + 17 = 25.
  for (int i = 0; i < h.line_count; ++i) {
    h.positions.push_back({layout.at(17 + 4 * i, 2), layout.at(19 + 4 * i, 2)});
  }
  // A negative count leaves no place where the colour list would start.
  if (h.line_count >= 0) read_colours(layout, 4 * h.line_count + 17, h.colours);

  SliceReader timing(timing_line, 5, d.problems);
  h.clear_from = timing.at(1, 2);
  h.clear_to = timing.at(3, 2);
  timing.at(9, 2);
  h.echo_mode = timing.at(11, 1);
  timing.at(12, 3);
  // The four pauses start at 15, 19, 23 and 27 and end at 30, just before the cursor flag.
  for (int i = 0; i < 4; ++i) h.pauses[i] = {timing.at(15 + 4 * i, 2), timing.at(17 + 4 * i, 2)};
  h.show_cursor = timing.at(31, 1);
  h.wait_flag = timing.at(32, 1);
  int count = timing.at(33, 2);
  // Codes of three digits start at 35, so two of them need a line of 35 + 6 - 1 = 40 characters.
  if (count > 0 && 35 + 3 * count - 1 > timing.length()) {
    timing.note(HeaderFault::kShortKeyList,
                platform::printed(_("accepted key list is shorter than its count %d"), count));
  }
  // Follows the count even when the list is short: codes past the end are read from empty slices,
  // and the result still has as many entries as the count says.
  for (int i = 0; i < count; ++i) h.accepted_keys.push_back(timing.at(35 + 3 * i, 3));
  if (count < 0 || count > kMaxAcceptedKeys) {
    timing.note(HeaderFault::kAcceptedKeys,
                platform::printed(_("page accepts %d keys, at most %d"), count, kMaxAcceptedKeys));
  }
  return d;
}

std::array<std::string, 3> encode_header(const HeaderFields& h) {
  std::string prompt = digits(h.prompt_row, 2) + digits(h.prompt_col, 2) +
                       digits(h.prompt_keep, 1) + digits(h.marker_mode, 1) + "00" + h.prompt_text;
  // The count is written from line_count but the positions from their own list. The two must
  // agree, or the decoder looks for the colours in the wrong place.
  std::string layout = digits(h.line_count, 2) + "00" + digits(h.message_row, 2) +
                       digits(h.message_col, 2) + digits(h.echo_row, 2) + digits(h.echo_col, 2) +
                       digits(h.wait_row, 2) + digits(h.wait_col, 2);
  for (const platform::Place1& p : h.positions) layout += digits(p.row, 2) + digits(p.col, 2);
  for (const HeaderColour& c : h.colours) layout += digits(c.line, 2) + digits(c.value, 2);
  // The mark fills a whole entry of four characters, because read_colours reads both halves before
  // it tests for the end.
  layout += digits(kEndMark, 2) + "00";
  // The zeros fill characters 5-8 and 9-10, which puts the echo mode at 11; three more bring the
  // pauses to 15.
  std::string timing = digits(h.clear_from, 2) + digits(h.clear_to, 2) + "0000" + "00" +
                       digits(h.echo_mode, 1) + "000";
  for (const HeaderPause& p : h.pauses) timing += digits(p.after_line, 2) + digits(p.units, 2);
  timing += digits(h.show_cursor, 1) + digits(h.wait_flag, 1) +
            digits(static_cast<int>(h.accepted_keys.size()), 2);
  for (int code : h.accepted_keys) timing += digits(code, 3);
  return {prompt, layout, timing};
}

std::vector<std::string> unencodable(const HeaderFields& h) {
  std::vector<std::string> problems;
  // Takes the untranslated name and looks it up only when there is a fault to word.
  auto fits = [&](const char* what, int value, int limit) {
    if (value < 0 || value > limit) {
      problems.push_back(outside_text(_(what), value, 0, limit));
    }
  };
  for (auto [what, value] : {std::pair{N_("prompt row"), h.prompt_row},
                             {N_("prompt column"), h.prompt_col},
                             {N_("line count"), h.line_count},
                             {N_("message row"), h.message_row},
                             {N_("message column"), h.message_col},
                             {N_("echo row"), h.echo_row},
                             {N_("echo column"), h.echo_col},
                             {N_("wait row"), h.wait_row},
                             {N_("wait column"), h.wait_col},
                             {N_("clear from"), h.clear_from},
                             {N_("clear to"), h.clear_to}}) {
    // The most that two digits hold; a greater value would shift the columns after it.
    fits(what, value, 99);
  }
  for (auto [what, value] : {std::pair{N_("prompt keep"), h.prompt_keep},
                             {N_("marker"), h.marker_mode},
                             {N_("echo mode"), h.echo_mode},
                             {N_("cursor flag"), h.show_cursor},
                             {N_("wait flag"), h.wait_flag}}) {
    // These fields have a single digit each.
    fits(what, value, 9);
  }
  for (const platform::Place1& p : h.positions) {
    fits(N_("line row"), p.row, 99);
    fits(N_("line column"), p.col, 99);
  }
  for (const HeaderColour& c : h.colours) fits(N_("colour value"), c.value, 99);
  for (const HeaderPause& p : h.pauses) {
    fits(N_("pause line"), p.after_line, 99);
    fits(N_("pause units"), p.units, 99);
  }
  // The count is itself written in two digits. Only that width is tested here, not
  // kMaxAcceptedKeys.
  fits(N_("number of accepted keys"), static_cast<int>(h.accepted_keys.size()), 99);
  // The limit is tighter than the column, whose three digits could hold 999.
  for (int code : h.accepted_keys) fits(N_("key code"), code, 255);
  return problems;
}

std::string message_of_label(std::string_view label) {
  // "X" or an empty label means no text. Otherwise the first character is dropped, whatever it is:
  // "-Good" gives "Good".
  if (label.empty() || label[0] == 'X') return {};
  return std::string(label.substr(1));
}

std::optional<std::string> label_message(std::string_view label_line) {
  // A colon beyond the first 80 characters does not count, and the line is then taken as no label.
  // The first colon ends the label, so a message cannot contain one.
  std::string_view head = label_line.substr(0, 80);
  std::size_t colon = head.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return message_of_label(head.substr(0, colon));
}

std::string label_line(const std::optional<std::string>& message) {
  // No message becomes "X:", which label_message reads back as an empty text rather than as
  // nothing.
  return message ? "-" + *message + ":" : "X:";
}

}  // namespace kw::formats
