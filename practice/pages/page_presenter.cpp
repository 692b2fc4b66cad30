/*
 * Draws a loaded page and handles its keys, working on the header and text lines in the shared
 * state, which must be loaded first. Drawing passes to the prompt line and then to the key wait,
 * and a nonzero activity_result is the signal that ends a wait early. The hooks' helpers reuse the
 * same header and key wait after the page is shown.
 */
#include "practice/pages/page_presenter.h"

#include <algorithm>

#include "runtime/errors.h"
#include "screen/boxes.h"
#include "screen/delays.h"
#include "screen/keys.h"
#include "screen/lines.h"
#include "screen/screen_ops.h"

namespace kw::practice {
namespace {

// The attribute of a text line that has a colour entry. Monochrome displays know only
// inverse, bright and normal; the video service of machine type 5 draws foreground 2 badly and
// gets attribute 5 for it.
i16 entry_attr(const PagePractice& p, const LineColour& c) {
  // Foreground 14 on background 5 gives 16 * 5 + 14 = 94, which a monochrome display shows as 112.
  i16 attr = c.colour != 0 ? static_cast<i16>(16 * p.shared.background_colour + c.colour)
                           : static_cast<i16>(16 * c.bg + c.fg);
  if (p.screen.display_flag != 0) {
    if (attr == 94 || attr == 27) return 112;
    if (attr == 11 || attr == 10) return 15;
    return p.colours.normal_attr;
  }
  if (p.screen.machine_type == screen::kAltVideo && (attr & 15) == 2) return 5;
  return attr;
}

// Pause lengths are wait units; the length 9 stands for 3.
i16 pause_units(i16 length) {
  return length == 9 ? 3 : length;
}

}  // namespace

void present_page(PagePractice& p) {
  const PageLayout& h = p.page.header;
  screen::hide_cursor(p);
  // Both indexes move on only when their entry's line is drawn, one entry per line, so entries
  // must stand in ascending line order. One that never matches holds back all after it.
  std::size_t next_colour = 0;
  std::size_t next_pause = 0;
  for (int i = 1; i <= h.line_count; ++i) {
    i16 attr = p.colours.normal_attr;
    if (next_colour < h.colours.size() && h.colours[next_colour].line == i) {
      attr = entry_attr(p, h.colours[next_colour++]);
    }
    const platform::Place1& at = h.positions[i - 1];
    screen::print_at(p, i16(at.row), i16(at.col), attr, p.text_lines[5 + i]);
    if (next_pause < h.pauses.size() && h.pauses[next_pause].line == i) {
      screen::poll_key(p);
      screen::timed_wait(p, pause_units(h.pauses[next_pause].length));
      if (p.keys.activity_result == screen::kMainMenu) return;
      ++next_pause;
    }
  }
  if (p.lines.prompt_text == "P") p.lines.prompt_text = p.index_file_name;
  finish_page(p);
}

void finish_page(PagePractice& p) {
  if (p.lines.prompt_row != 0) screen::prompt_line(p, p.lines.prompt_text);
  page_key_wait(p);
}

void page_key_wait(PagePractice& p) {
  const PageLayout& h = p.page.header;
  screen::Key key;
  for (;;) {
    if (h.show_cursor_flag == 1) {
      screen::locate(p, h.wait_row, h.wait_col);
      screen::show_cursor(p);
    }
    if (h.wait_flag != 1) return;
    key = screen::wait_fresh_key(p);
    // With an empty list any key ends the wait here, before the echo, so only listed keys are
    // echoed.
    if (h.accepted_keys.empty() || p.keys.activity_result != screen::kNothing) return;
    if (std::ranges::find(h.accepted_keys, key.code) != h.accepted_keys.end()) break;
    screen::status_message(p, p.lines.message_text);
  }
  if (h.echo_mode != 0) {
    screen::locate(p, h.echo_row, h.echo_col);
    if (h.echo_mode == 1) screen::print(p, p.colours.normal_attr, key.text);
  }
}

void clear_after_page(PagePractice& p) {
  const PageLayout& h = p.page.header;
  screen::hide_cursor(p);
  if (h.clear_from_row > 25) {
    screen::clear_to_background(p);
  } else if (h.clear_from_row != 0) {
    screen::erase_rows(p, h.clear_from_row, h.clear_to_row);
  }
}

const std::string& message_line(const PagePractice& p, int k) {
  const int index = p.page.message_base + k;
  if (index < 1 || index > kMaxTextLines) {
    throw runtime::RuntimeError{runtime::kBadData, p.page.section_file, p.page.group_first_line,
                                "page has no message line " + std::to_string(k) +
                                    " (it would be line " + std::to_string(index) +
                                    " of a group of at most 30)"};
  }
  return p.text_lines[index];
}

bool insist_on_key(PagePractice& p, bool (*valid)(i16 key_code)) {
  while (p.keys.activity_result == screen::kNothing && !valid(p.keys.key_code)) {
    screen::status_message(p, p.lines.message_text);
    // Without this a page that does not wait would return at once with the same key, and the loop
    // would never end. The flag stays 1 in the header afterwards.
    p.page.header.wait_flag = 1;
    page_key_wait(p);
  }
  return p.keys.activity_result == screen::kNothing;
}

}  // namespace kw::practice
