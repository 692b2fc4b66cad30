// The lesson section files: each page group's size, label, fixed-position header and the
// places of its texts, and the rules the hooks of each step rely on (accepted keys, message
// lines, the level texts, the speed marker, the labels of the results screen).

#include <algorithm>

#include "formats/lesson_sections.h"
#include "formats/text_lines.h"
#include "platform/translation.h"
#include "tools/check_support.h"
#include "tools/course_check.h"
#include "tools/page_header.h"

namespace kw::tools {
namespace {

using platform::printed;

/// One page group as the lesson driver reads it, with the parsed header.
struct Group {
  std::string file;
  int step = 0;
  std::vector<runtime::Field> lines;  ///< without "X999"
  formats::HeaderFields header;
  int messages = 0;  ///< message lines after the text lines

  int line_of(std::size_t index) const {
    return lines.empty() ? 1 : lines[std::min(index, lines.size() - 1)].line;
  }
  const std::string& text_line(int i) const { return lines[4 + i].text; }  // from 1
  const std::string& message(int k) const { return lines[4 + header.line_count + k].text; }
  int message_line(int k) const { return line_of(4 + header.line_count + k); }
};

std::string key_name(int code) {
  if (code == 13) return _("Enter");
  // TRANSLATORS: the key of a blank, as in "page 4 accepts the blank".
  if (code == 32) return _("the blank");
  if (code > 32 && code < 127) return "\"" + std::string(1, static_cast<char>(code)) + "\"";
  // TRANSLATORS: a key named by its character code, as in "page 4 accepts code 9".
  return printed(_("code %d"), code);
}

/// The accepted keys must be a non-empty set of `allowed` and the page must (or must not) wait.
void check_keys(const Group& g, Faults& faults, const std::string& allowed, bool waits,
                const std::string& purpose) {
  const formats::HeaderFields& h = g.header;
  int at = g.line_of(4);
  if (h.accepted_keys.empty()) {
    // TRANSLATORS: the last %s says which keys the page may accept.
    faults.add(g.file, at, printed(_("page %d accepts any key; %s"), g.step, purpose.c_str()));
  }
  for (int code : h.accepted_keys) {
    if (allowed.find(static_cast<char>(code)) == std::string::npos || code == 0) {
      // TRANSLATORS: the first %s names a key ("Enter", "\"x\""), the last says which keys
      // the page may accept.
      faults.add(
          g.file, at,
          printed(_("page %d accepts %s; %s"), g.step, key_name(code).c_str(), purpose.c_str()));
    }
  }
  if ((h.wait_flag == 1) != waits) {
    faults.add(g.file, at,
               waits ? printed(_("page %d must wait for its key (wait flag 1)"), g.step)
                     : printed(_("page %d must not wait (wait flag 0): its after-hook waits for "
                                 "the key"),
                               g.step));
  }
}

void check_messages(const Group& g, Faults& faults, int needed, const std::string& purpose) {
  if (g.messages < needed) {
    // TRANSLATORS: the last %s says what the message lines are for.
    faults.add(g.file, g.line_of(g.lines.size()),
               printed(ngettext("page %d has %d message line, needs %d: %s",
                                "page %d has %d message lines, needs %d: %s",
                                static_cast<unsigned long>(g.messages)),
                       g.step, g.messages, needed, purpose.c_str()));
  }
}

/// A message of the race drawn at a fixed place and erased later by a run of blanks that ends
/// at column `erased_to`.
void check_message_width(const Group& g, Faults& faults, int k, int col, int extra, int erased_to,
                         const std::string& what) {
  if (k > g.messages) return;
  long end = col + static_cast<long>(g.message(k).size()) + extra - 1;
  if (end > erased_to) {
    // TRANSLATORS: %s says what the message is ("the race prompt").
    faults.add(g.file, g.message_line(k),
               printed(_("message line %d (%s) ends at column %ld; at most %d"), k, what.c_str(),
                       end, erased_to));
  }
}

void check_level_page(const Group& g, Faults& faults) {
  check_keys(g, faults, "123", true, _("the level page may accept only \"1\" to \"3\""));
  const formats::HeaderFields& h = g.header;
  if (h.line_count < 3) {
    faults.add(g.file, g.line_of(3),
               _("the level page needs the three level texts as its last text lines"));
    return;
  }
  for (int level = 1; level <= 3; ++level) {
    int i = h.line_count - 3 + level;
    platform::Place1 want{formats::level_text_row(level), formats::kLevelTextColumn};
    if (h.positions[i - 1] != want) {
      faults.add(g.file, g.line_of(4 + i),
                 printed(_("level text %d (text line %d) must stand at row %d, column %d, where "
                           "the chosen level is shown again"),
                         level, i, want.row, want.col));
    }
  }
}

void check_speed_page(const Group& g, const CourseFacts& facts, Faults& faults) {
  check_keys(g, faults, "ABCDEFGHIJKLabcdefghijkl", false,
             _("the speed page may accept only the letters A to L in either case"));
  check_messages(g, faults, 1, _("line 1 is the marker text behind the chosen speed"));
  if (g.messages < 1) return;
  long marker = g.message(1).size();
  for (const auto& speeds : facts.offered_speeds) {
    for (std::size_t i = 0; i < speeds.size(); ++i) {
      const int entry = static_cast<int>(i) + 1;
      const formats::SpeedListColumn column = formats::speed_list_column(entry);
      long width = std::to_string(speeds[i]).size() + 1 + marker;
      long end = column.first + width - 1;
      if (end > column.last) {
        faults.add(g.file, g.message_line(1),
                   entry <= formats::kSpeedsPerColumn
                       ? printed(_("the marker text behind speed %ld ends at column %ld, into "
                                   "the second column at %d"),
                                 speeds[i], end, formats::kSpeedListColumns[1].first)
                       : printed(_("the marker text behind speed %ld ends at column %ld, past "
                                   "column %d"),
                                 speeds[i], end, column.last));
        return;
      }
    }
  }
}

void check_line_end_page(const Group& g, Faults& faults) {
  check_keys(g, faults, "\r ", true, _("the line-end key can only be Enter or the blank"));
}

void check_race_page(const Group& g, Faults& faults) {
  check_messages(g, faults, 6,
                 _("the race prompt, two wrong-first-key texts and the three outcome messages"));
  check_message_width(g, faults, 1, 30, 2, 68, _("the race prompt"));
  check_message_width(g, faults, 2, 21, 1, 78, _("the wrong first key"));
  check_message_width(g, faults, 3, 37, 2, 78, _("the key that was typed"));
  for (int k = 4; k <= 6; ++k) check_message_width(g, faults, k, 21, 0, 77, _("the race outcome"));
}

/// The cells where the results screen prints its figures: row, first and last column.
struct Span {
  int row, first, last;
};
constexpr Span span_of(const formats::ResultsFigure& f) {
  return {f.row, f.col, f.last()};
}
constexpr Span kFigures[] = {
    span_of(formats::kLevelFigure),       span_of(formats::kSpeedFigure),
    span_of(formats::history_figure(0)),  span_of(formats::history_figure(1)),
    span_of(formats::history_figure(2)),  span_of(formats::history_figure(3)),
    span_of(formats::history_figure(4)),  span_of(formats::kSpeedPointsFigure),
    span_of(formats::kErrorPointsFigure), span_of(formats::kLevelPointsFigure),
    span_of(formats::kBonusFigure),       span_of(formats::kTotalFigure),
    span_of(formats::kSpeedLine)};

void check_results_page(const Group& g, Faults& faults) {
  check_keys(g, faults, "CREcre", false, _("the results page offers only \"C\", \"R\" and \"E\""));
  const formats::HeaderFields& h = g.header;
  for (char letter : std::string("CRE")) {
    auto offered = [&](int c) {
      return std::ranges::find(h.accepted_keys, c) != h.accepted_keys.end();
    };
    if (!offered(letter) && !offered(letter + 32)) {
      faults.add(g.file, g.line_of(4),
                 printed(_("the results page does not accept \"%c\""), letter));
    }
  }
  if (h.prompt_text.empty()) {
    faults.add(g.file, g.line_of(2), _("the results page needs a prompt offering C, R and E"));
  }
  check_fits(faults, g.file, g.line_of(2), _("the results prompt"), 23, h.prompt_col + 2,
             h.prompt_text.size() + 2);
  for (int i = 1; i <= h.line_count; ++i) {
    const platform::Place1& p = h.positions[i - 1];
    long last = p.col + static_cast<long>(g.text_line(i).size()) - 1;
    for (const Span& figure : kFigures) {
      if (p.row == figure.row && p.col <= figure.last && last >= figure.first) {
        faults.add(g.file, g.line_of(4 + i),
                   printed(_("label covers row %d, columns %d-%d, where the results screen "
                             "prints a figure"),
                           figure.row, figure.first, figure.last));
      }
    }
  }
}

/// The race keeps the wall page's screen (the wall stays), so every text of the wall page that
/// leaving it does not clear must be written over by the race page's lines (its blanks).
void check_wall_text_erased(const Group& wall, const Group& race, Faults& faults) {
  const formats::HeaderFields& w = wall.header;
  auto cleared = [&](int row) {
    return w.clear_from == 99 || (row >= w.clear_from && row <= w.clear_to);
  };
  for (int i = 1; i <= w.line_count; ++i) {
    const platform::Place1& p = w.positions[i - 1];
    const std::string& text = wall.text_line(i);
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || cleared(p.row)) continue;
    std::size_t last = text.find_last_not_of(' ');
    for (std::size_t c = first; c <= last; ++c) {
      const long col = p.col + static_cast<long>(c);
      auto over = [&](int j) {
        const platform::Place1& r = race.header.positions[j - 1];
        return r.row == p.row && r.col <= col &&
               col < r.col + static_cast<long>(race.text_line(j).size());
      };
      bool erased = false;
      for (int j = 1; j <= race.header.line_count && !erased; ++j) erased = over(j);
      if (!erased) {
        faults.add(wall.file, wall.line_of(4 + i),
                   printed(_("text line %d stays beside the race: page 6 writes nothing over "
                             "row %d, column %ld"),
                           i, p.row, col));
        break;
      }
    }
  }
}

/// The colour entries and the pauses of a page: in the order of its text lines, each within
/// them, and the colours within range.
void check_colours_and_pauses(const Group& g, Faults& faults) {
  const formats::HeaderFields& h = g.header;
  int previous = 0;
  for (std::size_t c = 0; c < h.colours.size(); ++c) {
    formats::HeaderColour e = h.colours[c];
    bool explicit_form = e.value == 0 && c + 1 < h.colours.size();
    if (e.line <= previous || e.line > h.line_count) {
      faults.add(g.file, g.line_of(3),
                 printed(_("colour entry for line %d is out of order or past the last text line"),
                         e.line));
    }
    if (explicit_form) {
      formats::HeaderColour fb = h.colours[++c];
      if (fb.line > 15 || fb.value > 7) {
        faults.add(g.file, g.line_of(3),
                   printed(_("line %d has foreground %d and background %d; at most 15 and 7"),
                           e.line, fb.line, fb.value));
      }
    } else if (e.value > 15 || e.value == 0) {
      faults.add(g.file, g.line_of(3),
                 printed(_("colour %d of line %d is not a colour 1..15"), e.value, e.line));
    }
    previous = e.line;
  }
  previous = 0;
  for (const formats::HeaderPause& p : h.pauses) {
    if (p.after_line == 0) {
      previous = 99;  // a pair for line 0 holds back all pairs behind it
      continue;
    }
    if (p.after_line <= previous || p.after_line > h.line_count) {
      faults.add(g.file, g.line_of(4),
                 printed(_("pause after line %d is never reached"), p.after_line));
    }
    previous = p.after_line;
  }
}

/// The rules every page keeps: header numbers, places of texts, colours and pauses in order.
/// Leaves in `g` the header as read and the counts of its text and message lines.
void check_page_rules(Group& g, const CourseFacts& facts, Faults& faults) {
  std::vector<std::pair<int, std::string>> problems;
  g.header = decode_header({g.lines[2].text, g.lines[3].text, g.lines[4].text}, problems);
  for (const auto& [line, message] : problems) faults.add(g.file, g.line_of(line - 1), message);
  formats::HeaderFields& h = g.header;
  int texts = static_cast<int>(g.lines.size()) - 5;
  if (h.line_count > texts) {
    faults.add(g.file, g.line_of(3),
               printed(ngettext("layout announces %d text line; the group holds %d",
                                "layout announces %d text lines; the group holds %d",
                                static_cast<unsigned long>(h.line_count)),
                       h.line_count, texts));
  }
  // The rules below look at the text lines the group holds (none for a negative count).
  h.line_count = std::clamp(h.line_count, 0, std::max(texts, 0));
  h.positions.resize(h.line_count);
  g.messages = texts - h.line_count;

  auto message = formats::label_message(g.lines[0].text);
  if (!message || g.lines[0].text.starts_with(":")) {
    faults.add(g.file, g.line_of(0),
               _("label line needs a label and a colon in its first 80 characters"));
  }
  std::size_t prefix = facts.message_prefix.size();
  if (message && (!message->empty() || prefix > 0)) {
    check_fits(faults, g.file, g.line_of(0), _("the status message"), h.message_row,
               h.message_col + 2, prefix + message->size() + 1);
  }
  if (h.prompt_row != 0) {
    std::string shown = h.prompt_text == "P" ? facts.index_file_name : h.prompt_text;
    check_fits(faults, g.file, g.line_of(2), _("the prompt"), h.prompt_row, h.prompt_col + 2,
               shown.size() + 2);
  }
  if (h.echo_mode != 0)
    check_fits(faults, g.file, g.line_of(3), _("the echo"), h.echo_row, h.echo_col, 1);
  if (h.show_cursor == 1)
    check_fits(faults, g.file, g.line_of(3), _("the wait position"), h.wait_row, h.wait_col, 1);
  if (h.clear_from >= 1 && h.clear_from <= 25 && (h.clear_to < h.clear_from || h.clear_to > 25)) {
    faults.add(g.file, g.line_of(4), printed(_("clears rows %d to %d"), h.clear_from, h.clear_to));
  }
  for (int i = 1; i <= h.line_count; ++i) {
    check_fits(faults, g.file, g.line_of(4 + i), printed(_("text line %d"), i),
               h.positions[i - 1].row, h.positions[i - 1].col, g.text_line(i).size());
  }
  check_colours_and_pauses(g, faults);
}

/// The rules of the page of a step whose hooks read it: the keys it accepts, its message lines
/// and the places the hooks draw at.
void check_step_rules(const Group& g, const CourseFacts& facts, Faults& faults) {
  switch (g.step) {
    case formats::kLevelStep:
      check_level_page(g, faults);
      break;
    case formats::kSpeedStep:
      check_speed_page(g, facts, faults);
      break;
    case formats::kLineEndStep:
      check_line_end_page(g, faults);
      break;
    case formats::kRaceStep:
      check_race_page(g, faults);
      break;
    case formats::kResultsStep:
      check_results_page(g, faults);
      break;
    default:
      break;
  }
}

}  // namespace

/// The page groups of the section file `file`, read as the lesson driver reads them: each with
/// `formats::read_text_lines`, its end mark dropped. Nothing, and a fault, when the reading
/// fails; `end` is then where the file's data ends, 0 when it ends with the last group.
std::vector<Group> read_groups(const CourseDir& dir, const formats::LessonSection& s,
                               const std::string& file, int& end, Faults& faults) {
  std::vector<Group> groups;
  auto read = [&](runtime::FileTable& files, int number) {
    for (int step = s.first_step; step <= s.last_step; ++step) {
      Group g{file, step, formats::read_text_lines(files, number), {}, 0};
      const bool ended = !g.lines.empty() && g.lines.back().text == formats::kTextEndMark;
      if (ended) g.lines.pop_back();
      groups.push_back(std::move(g));
      if (!ended) {
        faults.add(file, files.line_number(number),
                   printed(_("page %d does not end with \"%s\""), step, formats::kTextEndMark));
        break;
      }
    }
    return files.at_end(number) ? 0 : files.line_number(number);
  };
  end = read_as_programs(dir, file, faults, read).value_or(0);
  return groups;
}

void check_section_files(const CourseDir& dir, const CourseFacts& facts, Faults& faults) {
  Group wall;  // the wall's page, kept for the race page's check
  for (const formats::LessonSection& s : formats::kLessonSections) {
    const std::string file = formats::section_file_name(s.number);
    if (!dir.require(file, faults)) continue;
    int end = 0;
    for (Group& g : read_groups(dir, s, file, end, faults)) {
      if (g.lines.size() < 5) {
        faults.add(
            file, g.line_of(g.lines.size()),
            printed(_("page %d needs a label line, a spare line and three header lines"), g.step));
        break;
      }
      check_page_rules(g, facts, faults);
      check_step_rules(g, facts, faults);
      if (g.step == formats::kWallStep) wall = g;
      if (g.step == formats::kRaceStep && wall.step == formats::kWallStep) {
        check_wall_text_erased(wall, g, faults);
      }
    }
    if (end != 0) faults.add(file, end, _("data after the last page is never read"));
  }
}

}  // namespace kw::tools
