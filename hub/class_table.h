#pragma once
// The table of a class report, one row a learner: its columns, named once for the terminal, the
// CSV file and the HTML page, and the pages of the table in the terminal.

#include <string>
#include <string_view>
#include <vector>

#include "hub/class_report.h"
#include "hub/hub_screen.h"

namespace kw::hub {

/// One column of the class table.
struct ClassColumn {
  std::string_view csv;                                ///< its name in the CSV file's header
  std::string_view heading;                            ///< its heading on the HTML page
  std::string (*cell)(const LearnerFigures& learner);  ///< its text for a learner (UTF-8)
  bool figure = true;  ///< a figure of ours, written as it is; else a text, guarded in CSV
};

/// The columns, left to right.
const std::vector<ClassColumn>& class_columns();

/// The table as a CSV file: the header of the columns' names, a line a learner (texts guarded
/// as the journal guards them).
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
