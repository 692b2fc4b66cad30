/*
 * Turns the figures of a class report into text, as CSV or as pages on the terminal. Both outputs
 * walk the one list in class_columns and call each column's function for each learner. class_csv
 * takes those texts raw, in English and in the default number style; draw_class_page takes them
 * through shown_cell, which translates, then cuts and pads them to fixed places. show_class_report
 * keeps the page number and draws again after each key that turns the page.
 */
#include "hub/class_table.h"

#include <algorithm>

#include "formats/cp437_text.h"
#include "journal/csv_text.h"
#include "journal/journal_record.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

// Typing time as hours and minutes: "1:05".
std::string hours(long seconds_10) {
  // The time is in tenths of a second, 600 to a minute; adding 300 rounds to the nearest minute.
  // 38990 gives 39290 / 600 = 65 minutes, written "1:05"; 299 gives "0:00" and 300 "0:01".
  const long minutes = (seconds_10 + 300) / 600;
  const std::string mm = std::to_string(minutes % 60);
  return std::to_string(minutes / 60) + ":" + (mm.size() < 2 ? "0" : "") + mm;
}

std::string weakest(const LearnerFigures& l, const NumberStyle&) {
  std::string keys;
  for (std::size_t i = 0; i < std::min<std::size_t>(kReportKeys, l.keys.size()); ++i)
    keys += (keys.empty() ? "" : " ") + l.keys[i].key;
  return keys;
}

// N_ only marks the words for the catalogue, so English comes back here: class_csv writes it as it
// is and shown_cell translates it. An unset `passes` gives an empty cell, which is not the same as
// "no".
std::string passes(const LearnerFigures& l, const NumberStyle&) {
  // TRANSLATORS: whether a learner reaches the pass mark, in a column of three letters.
  return !l.passes ? "" : *l.passes ? N_("yes") : N_("no");
}

std::string trend(const LearnerFigures& l, const NumberStyle& numbers) {
  return !l.trend_10 ? "" : (*l.trend_10 > 0 ? "+" : "") + decimal_text(*l.trend_10, numbers);
}

// A speed or accuracy of the last races; empty when there is none.
std::string recent(const LearnerFigures& l, long value, const NumberStyle& numbers) {
  return l.recent == 0 ? "" : decimal_text(value, numbers);
}

// `text` right-aligned in `width` columns.
std::string right(const std::string& text, std::size_t width) {
  // The length test comes first because the subtraction is unsigned and would wrap round to a huge
  // count. Bytes are counted as columns, so the text must hold one byte a character.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Where a column stands in the terminal (from column 1), how wide, and whether it is aligned
// right.
struct Place {
  int col;
  std::size_t width;
  bool right;
};

}  // namespace

const std::vector<ClassColumn>& class_columns() {
  // Built at the first call and kept, so the reference returned stays good. The order matters
  // beyond the CSV: draw_class_page joins cells by index and matches them to kPlaces, so a column
  // added or moved here needs changes there too.
  static const std::vector<ClassColumn> columns = {
      // TRANSLATORS: the heads of the columns of the class report's HTML page.
      {"learner", N_("Learner"), [](const LearnerFigures& l, const NumberStyle&) { return l.name; },
       false},
      {"races_week", N_("Races this week"),
       [](const LearnerFigures& l, const NumberStyle& n) { return whole_text(l.races_week, n); }},
      {"races", N_("Races"),
       [](const LearnerFigures& l, const NumberStyle& n) { return whole_text(l.races, n); }},
      {"time_week", N_("Time this week"),
       [](const LearnerFigures& l, const NumberStyle&) { return hours(l.seconds_week_10); }},
      {"time", N_("Time"),
       [](const LearnerFigures& l, const NumberStyle&) { return hours(l.seconds_10); }},
      {"wpm5", N_("wpm (5 characters)"),
       [](const LearnerFigures& l, const NumberStyle& n) { return recent(l, l.wpm5_10, n); }},
      {"wpm", N_("wpm (Keywise, 6)"),
       [](const LearnerFigures& l, const NumberStyle& n) { return recent(l, l.wpm_10, n); }},
      // xgettext:no-c-format
      {"accuracy", N_("Accuracy %"),
       [](const LearnerFigures& l, const NumberStyle& n) { return recent(l, l.accuracy_10, n); }},
      {"trend", N_("Trend (wpm 5)"), trend},
      {"course", N_("Course"), [](const LearnerFigures& l, const NumberStyle&) { return l.course; },
       false},
      {"level", N_("Level"),
       [](const LearnerFigures& l, const NumberStyle&) {
         return l.level == 0 ? "" : std::to_string(l.level);
       }},
      {"weakest_keys", N_("Weakest keys"), weakest, false},
      {"pass", N_("Pass"), passes, true, true},
  };
  return columns;
}

std::string shown_cell(const ClassColumn& column, const LearnerFigures& learner,
                       const NumberStyle& numbers) {
  std::string text = column.cell(learner, numbers);
  // An empty text is no word: gettext would give the catalogue's header for it.
  return column.word && !text.empty() ? std::string(_(text.c_str())) : text;
}

std::string class_csv(const ClassReport& report) {
  std::string text;
  for (const ClassColumn& c : class_columns()) text.append(text.empty() ? "" : ",").append(c.csv);
  text += '\n';
  for (const LearnerFigures& l : report.learners) {
    // A flag rather than a test for empty text, since the text already holds the header and a cell
    // may itself be empty.
    bool first = true;
    for (const ClassColumn& c : class_columns()) {
      if (!first) text += ',';
      first = false;
      if (c.figure) {
        text += c.cell(l, {});
      } else {
        journal::append_text_field(text, c.cell(l, {}));
      }
    }
    text += '\n';
  }
  return text;
}

int class_pages(const ClassReport& report) {
  const int learners = static_cast<int>(report.learners.size());
  // Division rounded up: 16 learners give 31 / 16 = 1 page, 17 give 32 / 16 = 2. None give 0,
  // which max raises to 1 so that the empty table still has a page to draw.
  return std::max(1, (learners + kLearnersPerPage - 1) / kLearnersPerPage);
}

void draw_class_page(HubScreen& screen, const ClassReport& report, int page) {
  // Two cells of the CSV's columns share one in the terminal: this week's and all.
  static const Place kPlaces[] = {{1, 10, false}, {12, 7, true},   {20, 10, true}, {31, 5, true},
                                  {37, 5, true},  {43, 5, true},   {49, 5, true},  {55, 8, false},
                                  {64, 1, true},  {66, 11, false}, {78, 3, false}};
  // A path with a slash at its end, such as "school/4b/", has an empty filename; its parent path
  // is "school/4b", whose filename "4b" is the one wanted.
  const std::string name = report.folder.filename().empty()
                               ? report.folder.parent_path().filename().string()
                               : report.folder.filename().string();
  screen.begin_page(platform::printed(_("Class report: %s"), name.c_str()));
  const int pages = class_pages(report);
  if (pages > 1) {
    const std::string of = platform::printed(_("page %d of %d"), page + 1, pages);
    screen.say(2, 77 - static_cast<int>(of.size()), Look::kNormal, of);
  }
  // TRANSLATORS: two rows of heads over the columns of the class report, which begin at
  // columns 1, 12, 20, 31, 37, 43, 49, 55, 64, 66 and 78: keep each over its column.
  screen.say(4, 1, Look::kTitle,
             _("Learner      Races       Time   wpm   wpm  Acc. Trend Course   L Weakest    Pass"));
  screen.say(5, 1, Look::kTitle,
             _("          week/all   week/all   (5)   (6)     %   (5)            keys"));
  const std::vector<ClassColumn>& columns = class_columns();
  const NumberStyle numbers = in_utf8(screen.numbers());
  // Page 1 of 20 learners runs from index 16 up to 20. The start is held to the end of the list,
  // so a page past the last one draws no rows; `page` must not be negative.
  const auto first = report.learners.begin() +
                     std::min<std::ptrdiff_t>(page * kLearnersPerPage,
                                              static_cast<std::ptrdiff_t>(report.learners.size()));
  const auto last =
      first + std::min<std::ptrdiff_t>(kLearnersPerPage, report.learners.end() - first);
  // Sixteen learners fill rows 6 to 21, up to the pass mark on row 22, so a larger
  // kLearnersPerPage would need the lines below moved.
  int row = 6;
  for (auto l = first; l != last; ++l, ++row) {
    std::vector<std::string> cells;
    for (const ClassColumn& c : columns) cells.push_back(shown_cell(c, *l, numbers));
    // races and time: this week's and all in one cell each
    cells[1] += "/" + cells[2];
    cells[3] += "/" + cells[4];
    // The higher index goes first, since erasing 2 would shift 4 down to 3. The 13 cells become
    // 11, one for each entry of kPlaces, which the loop below indexes without a check.
    cells.erase(cells.begin() + 4);
    cells.erase(cells.begin() + 2);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Place& p = kPlaces[i];
      // Converted before it is cut: in code page 437 a character is one byte, so substr counts
      // columns and cannot split a UTF-8 sequence. Padding follows the cut, to the same width.
      std::string text = formats::shown_in_cp437(cells[i]).substr(0, p.width);
      if (p.right) text = right(text, p.width);
      screen.text(row, p.col, i == 0 ? Look::kNormal : Look::kFigure, text);
    }
  }
  if (report.learners.empty())
    screen.say(6, 1, Look::kFigure, _("No learner has a folder here yet."));
  screen.say(22, 1, Look::kNormal,
             report.pass
                 ? platform::printed(_("Pass mark %s: wpm (5) and accuracy of the last ten races"),
                                     pass_mark_text(*report.pass).c_str())
                 // xgettext:no-c-format
                 : std::string(_("No pass mark (--pass 25wpm,95% or a pass line in class.txt)")));
  std::string foot;
  if (!report.since.empty())
    foot = platform::printed(_("Races from %s on.  "), report.since.c_str());
  if (report.damaged > 0)
    foot += platform::printed(ngettext("%ld damaged line skipped, never guessed.  ",
                                       "%ld damaged lines skipped, never guessed.  ",
                                       static_cast<unsigned long>(report.damaged)),
                              static_cast<long>(report.damaged));
  const auto unread = std::count_if(report.learners.begin(), report.learners.end(),
                                    [](const LearnerFigures& l) { return !l.error.empty(); });
  if (unread > 0)
    foot += platform::printed(
        ngettext("%ld learner's files could not be read.", "%ld learners' files could not be read.",
                 static_cast<unsigned long>(unread)),
        static_cast<long>(unread));
  screen.say(23, 1, Look::kNormal, foot);
}

void show_class_report(HubScreen& screen, const ClassReport& report) {
  const int pages = class_pages(report);
  for (int page = 0;;) {
    draw_class_page(screen, report, page);
    const std::string key = screen.wait_key(
        pages > 1 ? _("+ next page   - page before   other keys: end ") : _("Press any key "));
    if (key == "+") {
      // Held at the last page, so "+" there draws the same page again; "-" is held at page 0 in
      // the same way.
      page = std::min(page + 1, pages - 1);
    } else if (key == "-") {
      page = std::max(page - 1, 0);
    } else {
      return;
    }
  }
}

}  // namespace kw::hub
