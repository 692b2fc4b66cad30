/*
 * Fills the shared practice state from two data files: the title file is parsed whole and its
 * fields are copied into the menu, message and panel members, and the closing file goes line by
 * line into the text line tables. Each is opened on file number 2 just before it is read, while
 * read_lines takes a number its caller has already opened.
 */
#include "practice/core/title_file.h"

#include "formats/text_lines.h"
#include "formats/title_file.h"

namespace kw::practice {
namespace {

constexpr int kTitleFile = 2;

PanelRecord panel_record(const formats::PanelFields& record) {
  return {record.row.value, record.col.value, record.left.text, record.right.text};
}

}  // namespace

void read_title_file(PracticeCore& p) {
  screen::open_for_input(p, kTitleFile, formats::kTitleFileName);
  const formats::TitleFile title = formats::read_title_file(p.rt.files(), kTitleFile);
  p.lines.message_prefix = title.message_prefix.text;
  p.index_file_name = title.index_file_name.text;
  p.menu_message = title.menu_message.text;
  p.menu_prompt = title.menu_prompt.text;
  p.menu_names[0] = title.menu_title.text;
  p.options_message = title.options_message.text;
  p.menu_count = static_cast<i16>(title.items.size());
  // Items fill the slots from 1, because slot 0 of menu_names holds the menu title.
  for (std::size_t i = 1; i <= title.items.size(); ++i) {
    p.menu_keys[i] = title.items[i - 1].key.text;
    p.menu_names[i] = title.items[i - 1].name.text;
  }
  for (std::size_t i = 0; i < p.keys_panel.size(); ++i) {
    p.keys_panel[i] = panel_record(title.keys_panel[i]);
  }
  for (std::size_t i = 0; i < p.options_panel.size(); ++i) {
    p.options_panel[i] = panel_record(title.options_panel[i]);
  }
}

void read_lines(PracticeCore& p, int file_number) {
  const std::vector<runtime::Field> lines = formats::read_text_lines(p.rt.files(), file_number);
  // Slots beyond the new lines keep their old text, so users must stop at text_line_count.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    p.text_lines[i + 1] = lines[i].text;
    p.text_line_numbers[i + 1] = lines[i].line;
  }
  p.text_line_count = static_cast<i16>(lines.size());
}

void read_closing_lines(PracticeCore& p) {
  constexpr int kClosingFile = 2;
  screen::open_for_input(p, kClosingFile, formats::kClosingFileName);
  read_lines(p, kClosingFile);
}

}  // namespace kw::practice
