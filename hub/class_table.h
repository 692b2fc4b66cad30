#pragma once
// The table of a class report, one row a learner: its columns, named once for the terminal, the
// CSV file and the HTML page, and the pages of the table in the terminal.

#include <string>
#include <string_view>
#include <vector>

#include "hub/class_report.h"
#include "hub/hub_screen.h"
#include "hub/number_style.h"

namespace kw::hub {

/// One column of the class table.
struct ClassColumn {
  std::string_view csv;  ///< its name in the CSV file's header
  const char* heading;   ///< its heading on the HTML page, in English (translated where shown)
  /// Its text for a learner (UTF-8), its numbers written in `numbers` (marks in UTF-8).
  std::string (*cell)(const LearnerFigures& learner, const NumberStyle& numbers);
  bool figure = true;  ///< a figure of ours, written as it is; else a text, guarded in CSV
  bool word = false;   ///< a word of ours ("yes"): in English in CSV, translated on the pages
};

/// The columns, left to right.
const std::vector<ClassColumn>& class_columns();

/// The text of `column` for `learner` (UTF-8) as the pages (the terminal's, the HTML one) show
/// it: its words in the language spoken, its numbers in `numbers` (marks in UTF-8).
std::string shown_cell(const ClassColumn& column, const LearnerFigures& learner,
                       const NumberStyle& numbers);

/// The table as a CSV file: the header of the columns' names, a line a learner (texts guarded
/// and numbers written as the journal does).
std::string class_csv(const ClassReport& report);

/// Learners on one page of the table in the terminal.
inline constexpr int kLearnersPerPage = 16;

/// The pages of the table in the terminal: at least one.
int class_pages(const ClassReport& report);

/// Draws page `page` (from 0) of the table.
void draw_class_page(HubScreen& screen, const ClassReport& report, int page);

/// Shows the pages from the first: "+" and "-" turn them, any other key ends.
void show_class_report(HubScreen& screen, const ClassReport& report);

}  // namespace kw::hub
