#include "practice/lessons/page_format.h"

#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::practice {
namespace {

using runtime::mid;

// The decimal value of the characters `pos` to `pos` + `len` - 1 (from 1); blank or beyond the
// end of the line reads as 0.
i16 field(std::string_view line, int pos, int len) {
  return runtime::to_int16(runtime::val(mid(line, pos, len)));
}

// Group lines by their role.
enum GroupLine { kLabelLine = 1, kPromptLine = 3, kLayoutLine = 4, kTimingLine = 5 };

class PageParser {
 public:
  PageParser(std::span<const std::string> group, const GroupOrigin& origin)
      : group_(group), origin_(origin) {}

  ParsedPage parse(std::string_view previous_message_text) {
    if (group_.size() < kTimingLine) {
      fail(static_cast<int>(group_.size()), "page group has " + std::to_string(group_.size()) +
                                                " lines; a page needs its five header lines");
    }
    ParsedPage page;
    page.texts.message_text = label_text(line(kLabelLine), previous_message_text);
    read_prompt(page.texts);
    read_layout(page.texts, page.header);
    read_timing(page.header);
    return page;
  }

 private:
  const std::string& line(int k) const { return group_[k - 1]; }

  [[noreturn]] void fail(int k, const std::string& message) const {
    // Blank lines and lines of several fields put group lines and file lines apart.
    const std::size_t i = k > 0 ? static_cast<std::size_t>(k - 1) : 0;
    const int file_line = i < origin_.file_lines.size() ? origin_.file_lines[i]
                                                        : origin_.first_line + static_cast<int>(i);
    throw runtime::RuntimeError{runtime::kBadData, origin_.file_name, file_line, message};
  }

  // The label is the text before the first colon among the first 80 characters; without a
  // colon the previous message text takes its place.
  static std::string label_text(std::string_view label_line, std::string_view previous) {
    std::string_view head = label_line.substr(0, 80);
    std::size_t colon = head.find(':');
    std::string label(colon == std::string_view::npos ? previous : head.substr(0, colon));
    if (!label.empty() && label[0] == 'X') return {};
    return mid(label, 2);
  }

  void read_prompt(PageTexts& texts) const {
    const std::string& p = line(kPromptLine);
    if (p.size() < 8) {
      fail(kPromptLine, "prompt line has " + std::to_string(p.size()) + " characters, at least 8");
    }
    texts.prompt_row = field(p, 1, 2);
    texts.prompt_col = field(p, 3, 2);
    texts.prompt_keep = field(p, 5, 1);
    texts.marker_mode = field(p, 6, 1);
    texts.prompt_text = mid(p, 9);
  }

  void read_layout(PageTexts& texts, PageHeader& h) const {
    const std::string& l = line(kLayoutLine);
    h.line_count = field(l, 1, 2);
    if (h.line_count < 0 || h.line_count > kMaxPageTextLines) {
      fail(kLayoutLine, "page has " + std::to_string(h.line_count) + " text lines, at most " +
                            std::to_string(kMaxPageTextLines));
    }
    // The text lines stand before the terminator, which is not one of them.
    int available = static_cast<int>(group_.size()) - (group_.back() == "X999" ? 1 : 0);
    if (kTimingLine + h.line_count > available) {
      fail(kLayoutLine, "page has " + std::to_string(h.line_count) +
                            " text lines, but its group holds only " +
                            std::to_string(available - kTimingLine));
    }
    texts.message_row = field(l, 5, 2);
    texts.message_col = field(l, 7, 2);
    h.echo_row = field(l, 9, 2);
    h.echo_col = field(l, 11, 2);
    h.wait_row = field(l, 13, 2);
    h.wait_col = field(l, 15, 2);
    for (int i = 0; i < h.line_count; ++i) {
      h.positions.push_back({field(l, 17 + 4 * i, 2), field(l, 19 + 4 * i, 2)});
    }
    // Four-digit entries up to the end mark 99; an entry (L, 0) takes the next entry as its
    // foreground and background and counts as two.
    int pos = 4 * h.line_count + 17;
    int entries = 0;
    for (i16 l_no = field(l, pos, 2); l_no != 99; l_no = field(l, pos, 2)) {
      LineColour c{l_no, field(l, pos + 2, 2), 0, 0};
      entries += c.colour == 0 ? 2 : 1;
      if (entries > kMaxColourEntries) {
        fail(kLayoutLine, "more than " + std::to_string(kMaxColourEntries) +
                              " colour entries before the end mark 99");
      }
      if (c.colour == 0) {
        c.fg = field(l, pos + 4, 2);
        c.bg = field(l, pos + 6, 2);
        pos += 4;
      }
      h.colours.push_back(c);
      pos += 4;
    }
  }

  void read_timing(PageHeader& h) const {
    const std::string& t = line(kTimingLine);
    h.clear_from_row = field(t, 1, 2);
    h.clear_to_row = field(t, 3, 2);
    h.echo_mode = field(t, 11, 1);
    for (int k = 0; k < 4; ++k) {
      h.pauses[k] = {field(t, 15 + 4 * k, 2), field(t, 17 + 4 * k, 2)};
    }
    h.show_cursor_flag = field(t, 31, 1);
    h.wait_flag = field(t, 32, 1);
    i16 count = field(t, 33, 2);
    if (count < 0 || count > kMaxAcceptedKeys) {
      fail(kTimingLine, "page accepts " + std::to_string(count) + " keys, at most " +
                            std::to_string(kMaxAcceptedKeys));
    }
    for (int j = 0; j < count; ++j) h.accepted_keys.push_back(field(t, 35 + 3 * j, 3));
  }

  std::span<const std::string> group_;
  const GroupOrigin& origin_;
};

}  // namespace

ParsedPage parse_page(std::span<const std::string> group, const GroupOrigin& origin,
                      std::string_view previous_message_text) {
  return PageParser(group, origin).parse(previous_message_text);
}

}  // namespace kw::practice
