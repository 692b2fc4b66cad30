/*
 * Draws the hub's pages on the emulated screen. The constructor settles colours and machine type
 * first; then begin_page opens a page, text and say fill it, and wait_key prompts on it. Titles
 * and prompts take the same path as other texts, through the layout check and the cut at the right
 * edge.
 */
#include "hub/hub_screen.h"

#include <algorithm>

#include "formats/cp437_text.h"
#include "platform/translation.h"
#include "screen/colours.h"
#include "screen/screen_ops.h"
#include "screen/variants.h"

namespace kw::hub {
namespace {

// The blue of the lessons on a colour display.
constexpr i16 kPageBackground = 1;

}  // namespace

HubScreen::HubScreen(runtime::Runtime& rt, const runtime::SharedBlock& block) : io_(rt, block) {
  io_.shared.background_colour = io_.screen.display_flag == 0 ? kPageBackground : 0;
  try {
    screen::setup_colours(io_);
  } catch (const runtime::RuntimeError&) {
    io_.screen.display_flag = 2;  // no colour scheme to read: the plain look
    screen::setup_colours(io_);
  }
  screen::apply_background(io_);
  // Comes after the colour setup, as the fallback above may have set display_flag to 2 and the
  // type depends on the final flag.
  io_.screen.machine_type = screen::laid_out_type(io_.screen.machine_type, io_.screen.display_flag);
}

i16 HubScreen::attr(Look look) const {
  const screen::ColourScheme& c = io_.colours;
  switch (look) {
    case Look::kTitle:
      return c.bright_attr;
    case Look::kFigure:
      return c.highlight_attr;
    case Look::kKey:
      return c.selection_attr;
    case Look::kChart:
      return c.drill_text_attr;
    case Look::kMark:
      return c.chaser_attr;
    default:
      return c.normal_attr;
  }
}

void HubScreen::begin_page(std::string_view title) {
  screen::hide_cursor(io_);
  screen::clear_activity_screen(io_);
  layout_.clear();
  title_ = title;
  say(2, 4, Look::kTitle, title);
}

void HubScreen::text(int row, int col, Look look, std::string_view text) {
  if (const std::string fault = layout_.place(row, col, text); !fault.empty()) {
    io_.rt.add_exit_notice(platform::printed(_("keywise: the page \"%s\" does not fit: %s"),
                                             title_.c_str(), fault.c_str()));
  }
  // With 80 columns, column 4 leaves 80 + 1 - 4 = 77 characters. Beyond column 81 the difference
  // is negative, and max keeps it from becoming a huge size_t.
  const std::size_t room = static_cast<std::size_t>(std::max(0, kPageColumns + 1 - col));
  screen::print_at(io_, static_cast<i16>(row), static_cast<i16>(col), attr(look),
                   text.substr(0, room));
}

void HubScreen::say(int row, int col, Look look, std::string_view text) {
  // Converted first, so that the layout counts one byte for each character shown, not the bytes of
  // UTF-8.
  this->text(row, col, look, formats::shown_in_cp437(text));
}

std::string HubScreen::wait_key(std::string_view prompt) {
  say(24, 4, Look::kNormal, prompt);
  screen::show_cursor(io_);
  for (;;) {
    io_.rt.pc().wait_for_key();
    if (std::string key = io_.rt.inkey(); !key.empty()) {
      screen::hide_cursor(io_);
      return key;
    }
  }
}

}  // namespace kw::hub
