// "setup.dat": seven prompts, then eleven pages of placed texts each ended by a record of row 0,
// all drawn on the 40-column screen of setup.

#include "tools/check_support.h"
#include "tools/course_check.h"

namespace kw::tools {
namespace {

constexpr int kPrompts = 7;
constexpr int kPages = 11;
constexpr int kColumns = 40;
constexpr int kPromptOneBlanks = 30;  // the colour test blanks 30 columns before its reminder

struct Placed {
  long row = 0, col = 0;
  int line = 1;
};

/// Reads one record of row, column and text; a text drawn off the 40-column screen is a fault.
std::optional<Placed> placed(FieldCheck& in, Faults& faults, const std::string& what,
                             long min_row) {
  auto row = in.number(what + " row", min_row, 25);
  auto col = in.number(what + " column", 0, kColumns);
  auto text = in.text(what + " text");
  if (!text) return std::nullopt;
  Placed p{row.value_or(-1), col.value_or(-1), text->line};
  if (row && col && *row != 0) {
    check_fits(faults, in.file(), text->line, what, *row, *col, text->text.size(), 25, kColumns);
  }
  return p;
}

}  // namespace

void check_setup_text(const CourseDir& dir, Faults& faults) {
  auto bytes = dir.require("setup.dat", faults);
  if (!bytes) return;
  FieldCheck in("setup.dat", *bytes, faults);
  for (int i = 1; i <= kPrompts; ++i) {
    auto prompt = placed(in, faults, "prompt " + std::to_string(i), 1);
    if (!prompt) return;
    if (i == 1 && prompt->col + kPromptOneBlanks - 1 > kColumns) {
      in.fault(prompt->line, "prompt 1 stands after 30 blanks from its column: at most column 11");
    }
  }
  for (int p = 1; p <= kPages; ++p) {
    for (int n = 1;; ++n) {
      auto text = placed(in, faults, "page " + std::to_string(p) + " text " + std::to_string(n), 0);
      if (!text) return;
      if (text->row == 0) break;
    }
  }
  in.expect_end("page 11");
}

}  // namespace kw::tools
