#include "practice/core/title_file.h"

#include "formats/text_lines.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace kw::practice {
namespace {

constexpr int kTitleFile = 2;

runtime::RuntimeError bad_data(runtime::FileTable& f, int number, int line, std::string what) {
  return runtime::RuntimeError{runtime::kBadData, f.name(number), line, std::move(what)};
}

void read_panel(runtime::FileTable& f, PanelRecord& record) {
  record.row = f.read_int(kTitleFile);
  record.col = f.read_int(kTitleFile);
  record.left = f.read_text(kTitleFile);
  record.right = f.read_text(kTitleFile);
}

}  // namespace

void read_title_file(PracticeCore& p) {
  screen::open_for_input(p, kTitleFile, "SRTKW.DAT");
  runtime::FileTable& f = p.rt.files();
  f.read_text(kTitleFile);  // not used
  p.lines.message_prefix = f.read_text(kTitleFile);
  f.read_text(kTitleFile);  // not used
  p.index_file_name = f.read_text(kTitleFile);
  p.menu_message = f.read_text(kTitleFile);
  p.menu_prompt = f.read_text(kTitleFile);
  p.menu_names[0] = f.read_text(kTitleFile);
  p.options_message = f.read_text(kTitleFile);
  const int count_line = f.line_number(kTitleFile);
  const i16 count = f.read_int(kTitleFile);
  if (count < 0 || count > kMaxMenuItems) {
    throw bad_data(f, kTitleFile, count_line,
                   "menu item count " + std::to_string(count) + ", must be 0 to 15");
  }
  p.menu_count = count;
  for (int i = 1; i <= count; ++i) {
    const int line = f.line_number(kTitleFile);
    p.menu_keys[i] = f.read_text(kTitleFile);
    p.menu_names[i] = f.read_text(kTitleFile);
    if (p.menu_keys[i].size() < 2) {  // its second character is the key of the item
      throw bad_data(f, kTitleFile, line,
                     "key label \"" + p.menu_keys[i] + "\" of menu item " + std::to_string(i) +
                         " has no second character");
    }
  }
  for (PanelRecord& record : p.keys_panel) read_panel(f, record);
  for (PanelRecord& record : p.options_panel) read_panel(f, record);
}

void read_lines(PracticeCore& p, int file_number) {
  const std::vector<runtime::Field> lines = formats::read_text_lines(p.rt.files(), file_number);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    p.text_lines[i + 1] = lines[i].text;
    p.text_line_numbers[i + 1] = lines[i].line;
  }
  p.text_line_count = static_cast<i16>(lines.size());
}

void read_closing_lines(PracticeCore& p) {
  constexpr int kClosingFile = 2;
  screen::open_for_input(p, kClosingFile, "ENDKW.DAT");
  read_lines(p, kClosingFile);
}

}  // namespace kw::practice
