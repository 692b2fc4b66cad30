// The lesson section files "lsnsec12.dat" to "lsnsec14.dat": page groups of a label line, a
// spare line, the three fixed-position header lines, the text lines, the message lines and
// "X999", every line written as one quoted field.

#include <algorithm>
#include <map>
#include <optional>
#include <span>

#include "formats/lesson_sections.h"
#include "formats/text_lines.h"
#include "platform/translation.h"
#include "tools/course_build.h"
#include "tools/page_header.h"

namespace kw::tools {
namespace {

using platform::printed;

/// Key codes of a "keys:" value: single characters, ranges such as "A-L", "Enter", "Space".
std::vector<int> key_codes(const Source& source, const SourceLine& at) {
  std::vector<int> codes;
  for (const std::string& token : tokens_of(source.text(at, at.value))) {
    auto code = [](char c) { return static_cast<int>(static_cast<unsigned char>(c)); };
    if (token == "Enter") {
      codes.push_back(13);
    } else if (token == "Space") {
      codes.push_back(32);
    } else if (token.size() == 1) {
      codes.push_back(code(token[0]));
    } else if (token.size() == 3 && token[1] == '-' && token[0] < token[2]) {
      for (int c = code(token[0]); c <= code(token[2]); ++c) codes.push_back(c);
    } else {
      // TRANSLATORS: Enter and Space are written so in the sources, whatever the language.
      source.fault(at.line, printed(_("\"%s\" is not a key (a character, a range such as A-L, "
                                      "Enter or Space)"),
                                    token.c_str()));
    }
  }
  return codes;
}

/// One page being collected from the source.
struct PageSource {
  const SourceLine* start = nullptr;
  std::optional<std::string> status;  ///< the status message; none: "X"
  std::string title;
  formats::HeaderFields header;
  std::vector<std::pair<std::string, int>> texts;     ///< with their source lines
  std::vector<std::pair<std::string, int>> messages;  ///< with their source lines
  std::map<std::string, int> lines;                   ///< the source line of each header key given
};

/// A number of the page header and the name it is written under in the source.
struct NamedSlot {
  const char* name;
  int formats::HeaderFields::*slot;
};
constexpr NamedSlot kPromptNumbers[] = {{"row", &formats::HeaderFields::prompt_row},
                                        {"col", &formats::HeaderFields::prompt_col},
                                        {"keep", &formats::HeaderFields::prompt_keep},
                                        {"marker", &formats::HeaderFields::marker_mode}};
constexpr NamedSlot kLayoutNumbers[] = {{"message_row", &formats::HeaderFields::message_row},
                                        {"message_col", &formats::HeaderFields::message_col},
                                        {"echo_row", &formats::HeaderFields::echo_row},
                                        {"echo_col", &formats::HeaderFields::echo_col},
                                        {"wait_row", &formats::HeaderFields::wait_row},
                                        {"wait_col", &formats::HeaderFields::wait_col}};
constexpr NamedSlot kTimingNumbers[] = {{"clear_from", &formats::HeaderFields::clear_from},
                                        {"clear_to", &formats::HeaderFields::clear_to},
                                        {"echo", &formats::HeaderFields::echo_mode},
                                        {"cursor", &formats::HeaderFields::show_cursor},
                                        {"wait", &formats::HeaderFields::wait_flag}};

/// Sets the header numbers of `slots` from the numbers of a source line (0 where one is not
/// given).
void set_numbers(NamedNumbers& numbers, std::span<const NamedSlot> slots,
                 formats::HeaderFields& h) {
  for (const NamedSlot& s : slots) h.*s.slot = numbers.get(s.name);
}

void take_line(const Source& source, const SourceLine& at, PageSource& page) {
  formats::HeaderFields& h = page.header;
  page.lines.emplace(at.key, at.line);
  if (at.key == "status") {
    std::string text = source.text(at, at.value);
    if (text.find(':') != std::string::npos)
      source.fault(at.line, _("a status text may not hold ':'"));
    page.status = text == "none" ? std::nullopt : std::optional(text);
  } else if (at.key == "prompt") {
    auto parts = source.fields(at, 2);
    NamedNumbers n = source.numbers(at, parts[0]);
    set_numbers(n, kPromptNumbers, h);
    h.prompt_text = source.text(at, parts[1]);
    source.report_unused(at, n);
  } else if (at.key == "layout") {
    NamedNumbers n = source.numbers(at, at.value);
    set_numbers(n, kLayoutNumbers, h);
    source.report_unused(at, n);
  } else if (at.key == "timing") {
    NamedNumbers n = source.numbers(at, at.value);
    set_numbers(n, kTimingNumbers, h);
    source.report_unused(at, n);
  } else if (at.key == "pause") {
    NamedNumbers n = source.numbers(at, at.value);
    auto free = std::ranges::find(h.pauses, formats::HeaderPause{});
    if (free == h.pauses.end()) {
      source.fault(at.line, _("a page has at most four pauses"));
    } else {
      *free = {n.get("after"), n.get("units")};
    }
    source.report_unused(at, n);
  } else if (at.key == "keys") {
    h.accepted_keys = key_codes(source, at);
  } else if (at.key == "line") {
    auto parts = source.fields(at, 2);
    NamedNumbers n = source.numbers(at, parts[0]);
    int line = static_cast<int>(page.texts.size()) + 1;
    h.positions.push_back({n.get("row"), n.get("col")});
    if (int colour = n.get("colour"); colour != 0) h.colours.push_back({line, colour});
    if (int fg = n.get("fg", -1), bg = n.get("bg", -1); fg >= 0 || bg >= 0) {
      h.colours.push_back({line, 0});
      h.colours.push_back({std::max(fg, 0), std::max(bg, 0)});
    }
    // "blanks=N" puts N blanks in front of the text: a line of blanks erases what an earlier
    // page left in its place.
    page.texts.emplace_back(
        std::string(std::max(n.get("blanks"), 0), ' ') + source.text(at, parts[1]), at.line);
    source.report_unused(at, n);
  } else if (at.key == "message") {
    page.messages.emplace_back(source.text(at, at.value), at.line);
  } else {
    report_unknown_key(source, at);
  }
}

void page_group(const Source& source, PageSource& page, BuiltFile& out) {
  page.header.line_count = static_cast<int>(page.texts.size());
  for (const std::string& problem : formats::unencodable(page.header)) {
    source.fault(page.start->line, problem);
  }
  const SourceLine& at = *page.start;
  // A header line is blamed on the source line that gives most of it.
  auto line_of = [&](const char* key) {
    auto found = page.lines.find(key);
    return found == page.lines.end() ? at.line : found->second;
  };
  out.add(quoted_line(source, at, formats::label_line(page.status)), source, line_of("status"));
  out.add(quoted_line(source, at, page.title), source, at.line);
  // The timing line's faults are mostly those of the keys it accepts.
  const int header_lines[] = {line_of("prompt"), line_of("layout"),
                              page.lines.contains("keys") ? line_of("keys") : line_of("timing")};
  auto header = formats::encode_header(page.header);
  for (std::size_t i = 0; i < header.size(); ++i) {
    out.add(quoted_line(source, at, header[i]), source, header_lines[i]);
  }
  int last = at.line;
  for (const auto& [text, line] : page.texts) {
    out.add(quoted_line(source, at, text), source, line);
    last = line;
  }
  for (const auto& [text, line] : page.messages) {
    out.add(quoted_line(source, at, text), source, line);
    last = line;
  }
  out.add(formats::end_mark_line(), source, last);
}

}  // namespace

void build_section_files(const CourseSources& src, CourseFiles& files, Faults& faults) {
  for (const formats::LessonSection& section : formats::kLessonSections) {
    const std::string name = "lsnsec" + std::to_string(section.number);
    const int steps = section.last_step - section.first_step + 1;
    if (take_built(src, name + ".txt", files, faults)) continue;
    Source source(src.file(name + ".txt"), faults);
    std::vector<PageSource> pages;
    for (const SourceLine& at : source.lines()) {
      if (at.key == "page") {
        auto parts = source.fields(at, 2);
        int step = source.number(at, parts[0]);
        std::size_t index = pages.size();
        if (static_cast<int>(index) >= steps ||
            section.first_step + static_cast<int>(index) != step) {
          source.fault(at.line, printed(_("page %d does not belong here: %s holds the steps of "
                                          "section %d in order"),
                                        step, name.c_str(), section.number));
        }
        pages.push_back({&at, "X", source.text(at, parts[1]), {}, {}, {}, {}});
      } else if (pages.empty()) {
        report_before_first(source, at, "page");
      } else {
        take_line(source, at, pages.back());
      }
    }
    if (static_cast<int>(pages.size()) != steps) {
      source.fault(1, printed(ngettext("needs %d page, found %zu", "needs %d pages, found %zu",
                                       static_cast<unsigned long>(steps)),
                              steps, pages.size()));
    }
    BuiltFile& out = files[formats::section_file_name(section.number)];
    for (PageSource& page : pages) page_group(source, page, out);
  }
}

}  // namespace kw::tools
