#pragma once
// Where the texts of a hub page stand, to tell when one does not fit: a text that runs off its
// row (past column 80), or a text of words that overlaps or touches another text on its row
// (a translation longer than the room its page leaves it). Symbols may touch: the bars and
// axes of a chart are drawn cell by cell.

#include <string>
#include <string_view>
#include <vector>

namespace kw::hub {

inline constexpr int kPageColumns = 80;

class PageLayout {
 public:
  /// Forgets the texts of the page before.
  void clear() { placed_.clear(); }
  /// Notes `text` (code page 437) at `row`, `col` (from 1); returns what does not fit, as
  /// "\"TEXT\" runs off row 7" or "\"TEXT\" touches \"OTHER\" on row 7" (in UTF-8),
  /// else the empty text.
  /// A text at the column of one before it on its row takes its place.
  std::string place(int row, int col, std::string_view text);

 private:
  struct Placed {
    int row;
    int col;    ///< where it was drawn
    int first;  ///< its first and last column that is not blank
    int last;
    bool words;  ///< it holds a letter
    std::string text;
  };
  std::vector<Placed> placed_;
};

}  // namespace kw::hub
