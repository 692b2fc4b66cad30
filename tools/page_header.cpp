#include "tools/page_header.h"

#include <cctype>

namespace kw::tools {
namespace {

constexpr int kEndMark = 99;
constexpr int kMaxColourEntries = 34;
constexpr const char* kLineNames[] = {"prompt line", "layout line", "timing line"};

std::string digits(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(width - std::min<int>(width, text.size()), '0') + text;
}

/// Reads fixed slices of one header line; a blank slice or one beyond the end reads 0.
class SliceReader {
 public:
  SliceReader(const std::string& line, int line_number,
              std::vector<std::pair<int, std::string>>& problems)
      : line_(line), line_number_(line_number), problems_(problems) {}

  int at(int first, int width) const {
    if (first > static_cast<int>(line_.size())) return 0;
    std::string slice = line_.substr(first - 1, width);
    int value = 0;
    bool seen_digit = false;
    for (char c : slice) {
      if (std::isdigit(static_cast<unsigned char>(c))) {
        value = value * 10 + (c - '0');
        seen_digit = true;
      } else if (c != ' ' || seen_digit) {
        problems_.emplace_back(line_number_,
                               kLineNames[line_number_ - 3] + std::string(": characters ") +
                                   std::to_string(first) + "-" + std::to_string(first + width - 1) +
                                   " hold \"" + slice + "\", not a number");
        return value;
      }
    }
    return value;
  }
  int length() const { return static_cast<int>(line_.size()); }

 private:
  const std::string& line_;
  int line_number_;
  std::vector<std::pair<int, std::string>>& problems_;
};

}  // namespace

std::array<std::string, 3> encode_header(const PageHeader& h) {
  std::string prompt = digits(h.prompt_row, 2) + digits(h.prompt_col, 2) +
                       digits(h.prompt_keep, 1) + digits(h.marker_mode, 1) + "00" + h.prompt_text;
  std::string layout = digits(h.line_count, 2) + "00" + digits(h.message_row, 2) +
                       digits(h.message_col, 2) + digits(h.echo_row, 2) + digits(h.echo_col, 2) +
                       digits(h.wait_row, 2) + digits(h.wait_col, 2);
  for (const LinePosition& p : h.positions) layout += digits(p.row, 2) + digits(p.col, 2);
  for (const ColourEntry& c : h.colours) layout += digits(c.line, 2) + digits(c.value, 2);
  layout += digits(kEndMark, 2) + "00";
  std::string timing = digits(h.clear_from, 2) + digits(h.clear_to, 2) + "0000" + "00" +
                       digits(h.echo_mode, 1) + "000";
  for (const Pause& p : h.pauses) timing += digits(p.after_line, 2) + digits(p.units, 2);
  timing += digits(h.show_cursor, 1) + digits(h.wait_flag, 1) +
            digits(static_cast<int>(h.accepted_keys.size()), 2);
  for (int code : h.accepted_keys) timing += digits(code, 3);
  return {prompt, layout, timing};
}

std::vector<std::string> unencodable(const PageHeader& h) {
  std::vector<std::string> problems;
  auto fits = [&](const char* what, int value, int limit) {
    if (value < 0 || value > limit) {
      problems.push_back(std::string(what) + " " + std::to_string(value) + " is outside 0.." +
                         std::to_string(limit));
    }
  };
  for (auto [what, value] : {std::pair{"prompt row", h.prompt_row},
                             {"prompt column", h.prompt_col},
                             {"line count", h.line_count},
                             {"message row", h.message_row},
                             {"message column", h.message_col},
                             {"echo row", h.echo_row},
                             {"echo column", h.echo_col},
                             {"wait row", h.wait_row},
                             {"wait column", h.wait_col},
                             {"clear from", h.clear_from},
                             {"clear to", h.clear_to}}) {
    fits(what, value, 99);
  }
  for (auto [what, value] : {std::pair{"prompt keep", h.prompt_keep},
                             {"marker", h.marker_mode},
                             {"echo mode", h.echo_mode},
                             {"cursor flag", h.show_cursor},
                             {"wait flag", h.wait_flag}}) {
    fits(what, value, 9);
  }
  for (const LinePosition& p : h.positions) {
    fits("line row", p.row, 99);
    fits("line column", p.col, 99);
  }
  for (const ColourEntry& c : h.colours) fits("colour value", c.value, 99);
  for (const Pause& p : h.pauses) {
    fits("pause line", p.after_line, 99);
    fits("pause units", p.units, 99);
  }
  fits("number of accepted keys", static_cast<int>(h.accepted_keys.size()), 99);
  for (int code : h.accepted_keys) fits("key code", code, 255);
  return problems;
}

PageHeader decode_header(const std::array<std::string, 3>& lines,
                         std::vector<std::pair<int, std::string>>& problems) {
  PageHeader h;
  SliceReader prompt(lines[0], 3, problems);
  h.prompt_row = prompt.at(1, 2);
  h.prompt_col = prompt.at(3, 2);
  h.prompt_keep = prompt.at(5, 1);
  h.marker_mode = prompt.at(6, 1);
  prompt.at(7, 2);
  if (prompt.length() < 8) {
    problems.emplace_back(
        3, "prompt line has " + std::to_string(prompt.length()) + " characters, at least 8");
  } else {
    h.prompt_text = lines[0].substr(8);
  }

  SliceReader layout(lines[1], 4, problems);
  h.line_count = layout.at(1, 2);
  h.message_row = layout.at(5, 2);
  h.message_col = layout.at(7, 2);
  h.echo_row = layout.at(9, 2);
  h.echo_col = layout.at(11, 2);
  h.wait_row = layout.at(13, 2);
  h.wait_col = layout.at(15, 2);
  for (int i = 0; i < h.line_count; ++i) {
    h.positions.push_back({layout.at(17 + 4 * i, 2), layout.at(19 + 4 * i, 2)});
  }
  for (int p = 4 * h.line_count + 17;; p += 4) {
    if (p > layout.length()) {
      problems.emplace_back(4, "colour list has no end mark 99");
      break;
    }
    ColourEntry entry{layout.at(p, 2), layout.at(p + 2, 2)};
    if (entry.line == kEndMark) break;
    if (static_cast<int>(h.colours.size()) == kMaxColourEntries) {
      problems.emplace_back(4, "more than 34 colour entries");
      break;
    }
    h.colours.push_back(entry);
  }

  SliceReader timing(lines[2], 5, problems);
  h.clear_from = timing.at(1, 2);
  h.clear_to = timing.at(3, 2);
  timing.at(9, 2);
  h.echo_mode = timing.at(11, 1);
  timing.at(12, 3);
  for (int i = 0; i < 4; ++i) h.pauses[i] = {timing.at(15 + 4 * i, 2), timing.at(17 + 4 * i, 2)};
  h.show_cursor = timing.at(31, 1);
  h.wait_flag = timing.at(32, 1);
  int count = timing.at(33, 2);
  if (count > 0 && 35 + 3 * count - 1 > timing.length()) {
    problems.emplace_back(5,
                          "accepted key list is shorter than its count " + std::to_string(count));
  }
  for (int i = 0; i < count; ++i) h.accepted_keys.push_back(timing.at(35 + 3 * i, 3));
  return h;
}

std::optional<std::string> label_message(const std::string& label_line) {
  std::size_t colon = label_line.substr(0, 80).find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string label = label_line.substr(0, colon);
  if (label.empty() || label[0] == 'X') return std::string();
  return label.substr(1);
}

}  // namespace kw::tools
