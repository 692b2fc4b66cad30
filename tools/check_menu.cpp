// "SRTKW.DAT": header, main menu items, keys panel and options panel; "ENDKW.DAT": the closing
// lines of the title and leaving screens.

#include "formats/text_lines.h"
#include "formats/title_file.h"
#include "tools/check_support.h"
#include "tools/course_check.h"

namespace kw::tools {
namespace {

// Besides reporting faults, this hands on two texts that `check_page_rules` needs: the prefix,
// whose length counts in the status message, and the index file name, shown where a prompt is just
// "P". It must therefore run before the section files are checked.
void check_title_file(const CourseDir& dir, CourseFacts& facts, Faults& faults) {
  const std::string name = formats::kTitleFileName;
  if (!dir.require(name, faults)) return;
  if (auto title = read_as_programs(dir, name, faults, formats::read_title_file)) {
    // Taken over before the faults are looked for, so a title file with faults still supplies
    // both.
    facts.message_prefix = title->message_prefix.text;
    facts.index_file_name = title->index_file_name.text;
    add_faults(faults, name, formats::title_file_faults(*title));
  }
}

void check_closing_file(const CourseDir& dir, Faults& faults) {
  const std::string name = formats::kClosingFileName;
  if (!dir.require(name, faults)) return;
  // The lines are read in a statement of their own, because the line number must be asked for
  // afterwards; the order in which call arguments are evaluated is not fixed.
  auto read = [](runtime::FileTable& files, int number) {
    auto lines = formats::read_text_lines(files, number);
    return std::make_pair(std::move(lines), files.line_number(number));
  };
  if (auto lines = read_as_programs(dir, name, faults, read)) {
    add_faults(faults, name, formats::closing_lines_faults(lines->first, lines->second));
  }
}

}  // namespace

void check_menu_files(const CourseDir& dir, CourseFacts& facts, Faults& faults) {
  check_title_file(dir, facts, faults);
  check_closing_file(dir, faults);
}

}  // namespace kw::tools
