// "SRTKW.DAT": header, main menu items, keys panel and options panel; "ENDKW.DAT": the closing
// lines of the title and leaving screens.

#include <map>

#include "formats/text_lines.h"
#include "runtime/errors.h"
#include "runtime/file_table.h"
#include "tools/check_support.h"
#include "tools/course_check.h"

namespace kw::tools {
namespace {

constexpr int kMaxItems = 15;
constexpr int kOptionsKeyCol = 55;  // where the options panel echoes its key, on row 21

/// A panel record: row, column, left and right text, drawn inside the panel box (rows 21 to 24,
/// columns 2 to 78). Record 0 is "left right"; the others "left = right".
void check_panel_record(FieldCheck& in, Faults& faults, const std::string& what, bool title,
                        bool options) {
  auto row = in.number(what + " row", 1, 25);
  auto col = in.number(what + " column", 1, 80);
  auto left = in.text(what + " left text");
  auto right = in.text(what + " right text");
  if (!row || !col || !left || !right) return;
  long length = left->text.size() + right->text.size() + (title ? 0 : 3);
  if (*row < 21 || *row > 24) {
    in.fault(left->line, what + " stands on row " + std::to_string(*row) +
                             ", outside the panel (rows 21 to 24)");
  }
  check_fits(faults, in.file(), left->line, what, *row, *col, length, 25, 78);
  if (options && *row == 21 && *col <= kOptionsKeyCol && *col + length > kOptionsKeyCol) {
    in.fault(left->line, what + " covers row 21, column 55, where the chosen option is shown");
  }
}

void check_title_file(const CourseDir& dir, CourseFacts& facts, Faults& faults) {
  auto bytes = dir.require("SRTKW.DAT", faults);
  if (!bytes) return;
  FieldCheck in("SRTKW.DAT", *bytes, faults);
  auto header = [&](const std::string& what) {
    auto field = in.text(what);
    return field ? *field : runtime::Field{};
  };
  header("the unused first field");
  facts.message_prefix = header("the message prefix").text;
  header("the unused third field");
  facts.index_file_name = header("the index file name").text;
  runtime::Field message = header("the menu message");
  runtime::Field prompt = header("the menu prompt");
  runtime::Field title = header("the menu title");
  runtime::Field options_message = header("the options message");
  auto count = in.number("the number of menu items", 0, kMaxItems);
  std::size_t prefix = facts.message_prefix.size();
  // The prompt and the messages are printed from column 4 with a blank around or behind them.
  check_fits(faults, in.file(), prompt.line, "the menu prompt", 1, 4, prompt.text.size() + 2);
  check_fits(faults, in.file(), message.line, "the menu message", 1, 4,
             prefix + message.text.size() + 1);
  check_fits(faults, in.file(), options_message.line, "the options message", 1, 4,
             prefix + options_message.text.size() + 1);
  check_fits(faults, in.file(), title.line, "the menu title", 3, 27, title.text.size());
  if (!count) return;

  int first_column = static_cast<int>((*count + 1) / 2);
  std::map<int, int> selected_by;  // key code -> first item it selects
  for (int i = 1; i <= *count; ++i) {
    std::string what = "menu item " + std::to_string(i);
    auto key = in.text(what + " key label");
    auto name = in.text(what + " name");
    if (!key || !name) return;
    if (key->text.size() != 3 || key->text[1] == ' ') {
      in.fault(key->line, what + " key label \"" + key->text +
                              "\" must be three characters with its key in the middle");
      continue;
    }
    int code = static_cast<unsigned char>(key->text[1]);
    if (selected_by.contains(code) && selected_by.contains(code + 32)) {
      in.fault(key->line, what + " is never selected: item " + std::to_string(selected_by[code]) +
                              " has the same key");
    }
    selected_by.try_emplace(code, i);
    selected_by.try_emplace(code + 32, i);
    bool left = i <= first_column;
    // The name stands at column 8 (52), followed by a blank; the left column's must not reach
    // the right column at 48.
    check_fits(faults, in.file(), name->line, what + " name", 5, left ? 8 : 52,
               name->text.size() + 1, 25, left ? 47 : 80);
  }
  for (int i = 0; i <= 5; ++i) {
    check_panel_record(in, faults, "keys panel record " + std::to_string(i), i == 0, false);
  }
  for (int i = 0; i <= 6; ++i) {
    check_panel_record(in, faults, "options panel record " + std::to_string(i), i == 0, true);
  }
  in.expect_end("the options panel");
}

void check_closing_file(const CourseDir& dir, Faults& faults) {
  if (!dir.require("ENDKW.DAT", faults)) return;
  runtime::FileTable files(dir.path());
  std::vector<runtime::Field> lines;
  try {
    files.open_input(1, "ENDKW.DAT");
    lines = formats::read_text_lines(files, 1);
  } catch (const runtime::RuntimeError& e) {
    faults.add(e.file, e.line, e.message);
    return;
  }
  const int count = static_cast<int>(lines.size());
  for (int k = 5; k <= std::min(count, 8); ++k) {
    const runtime::Field& field = lines[k - 1];
    if (field.text == formats::kTextEndMark) break;
    check_fits(faults, "ENDKW.DAT", field.line, "line " + std::to_string(k), k == 8 ? 24 : 11,
               k == 8 ? 4 : 1, static_cast<long>(field.text.size()));
  }
  if (count < 8) {
    faults.add("ENDKW.DAT", files.line_number(1),
               "has " + std::to_string(count) + " lines; the title screen shows lines 5 to 8");
  }
}

}  // namespace

void check_menu_files(const CourseDir& dir, CourseFacts& facts, Faults& faults) {
  check_title_file(dir, facts, faults);
  check_closing_file(dir, faults);
}

}  // namespace kw::tools
