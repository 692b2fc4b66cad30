#pragma once
// The hub's pages on the emulated screen, drawn in the course's colours as the lessons are.

#include <string>
#include <string_view>

#include "hub/number_style.h"
#include "hub/page_layout.h"
#include "runtime/runtime.h"
#include "runtime/shared_block.h"
#include "screen/io.h"

namespace kw::hub {

/// What a text on a hub page is, and so its colour.
enum class Look {
  kNormal,  ///< running text
  kTitle,   ///< the page's title
  kFigure,  ///< figures and names that stand out
  kKey,     ///< a key to press
  kChart,   ///< the bars of a chart
  kMark,    ///< a mark on a chart
};

class HubScreen {
 public:
  /// Reads the course's colour scheme named in `block` (the plain look of a monochrome display
  /// when the display is one, or when the scheme cannot be read). The pages keep their layout
  /// and their bright title on every machine type (`screen::laid_out_type`).
  HubScreen(runtime::Runtime& rt, const runtime::SharedBlock& block);

  /// Clears the screen to the page's background and shows `title` (UTF-8, as the hub's texts
  /// are written and translated) on row 2.
  void begin_page(std::string_view title);
  /// Shows `text` (code page 437) at `row`, `col` (from 1) in the colour of `look`. A text
  /// that does not fit (see `PageLayout`) is shown up to column 80, and named in a line on
  /// standard error when the program ends, for whoever wrote or translated it.
  void text(int row, int col, Look look, std::string_view text);
  /// As `text`, for a text in UTF-8 (a character the code page lacks shows as "?").
  void say(int row, int col, Look look, std::string_view text);
  /// How the page writes numbers: the locale's way (see `number_style`).
  const NumberStyle& numbers() const { return numbers_; }
  /// Shows the prompt `text` (UTF-8) at row 24 and waits for a key, which it returns.
  std::string wait_key(std::string_view prompt);

 private:
  i16 attr(Look look) const;
  screen::Io io_;
  std::string title_;  ///< of the page shown
  PageLayout layout_;
  NumberStyle numbers_ = number_style();
};

}  // namespace kw::hub
