/*
 * Draws the status message row, the prompt row and a one-line entry field. A message stands,
 * marked by `message_shown`, until `wait_key` calls `erase_status_message`; showing and erasing
 * both return the cursor to the position `wait_key` last saved. `entry_field` loops over
 * `wait_key`, draws each accepted character itself and uses the message row to refuse further
 * ones.
 */
#include "screen/lines.h"

#include <algorithm>

#include "runtime/text.h"
#include "screen/delays.h"
#include "screen/keys.h"
#include "screen/screen_ops.h"

namespace kw::screen {
namespace {

// Goes to the position saved by the last `wait_key`, not to where the cursor stood when the
// message was drawn.
void restore_cursor(Io& io, bool was_shown) {
  locate(io, io.keys.saved_row, io.keys.saved_col);
  if (was_shown) show_cursor(io);
}

// Shows the message line of the message `text` ("X": none) with `shown` in its place.
void show_message(Io& io, std::string_view text, std::string_view shown) {
  LineState& l = io.lines;
  // Tests `text`, not `shown`: `entry_field` passes the stored `message_text` with an empty
  // `shown`, so a stored "X" silences its refusals too.
  if (text == "X") return;
  const bool was_shown = io.screen.cursor_shown == 1;
  hide_cursor(io);
  print_at(io, l.message_row, 1, io.colours.normal_attr, kBlankLine);
  // Without this, a key typed before the message appeared would erase it at the next `wait_key`.
  drain_keys(io);
  l.message_shown = 1;
  if (l.marker_mode >= 2)
    print_at(io, l.message_row, l.message_col, io.colours.normal_attr, kMarker);
  // Off a colour display, a message fewer than 4 rows below the prompt is drawn plain. A message
  // above the prompt gives a negative difference and is plain too.
  const bool plain = io.screen.display_flag != 0 && l.message_row - l.prompt_row < 4;
  const i16 attr = plain ? io.colours.normal_attr : io.colours.selection_attr;
  print_at(io, l.message_row, l.message_col + 2, attr, l.message_prefix + std::string(shown) + " ");
  restore_cursor(io, was_shown);
}

}  // namespace

void status_message(Io& io, std::string_view text) {
  io.lines.message_text.assign(text);  // a lesson page passes its own, which stays
  show_message(io, text, text);
}

void erase_status_message(Io& io) {
  const bool was_shown = io.screen.cursor_shown == 1;
  hide_cursor(io);
  io.lines.message_shown = 0;
  print_at(io, io.lines.message_row, 1, io.colours.normal_attr, kBlankLine);
  restore_cursor(io, was_shown);
}

void prompt_line(Io& io, std::string_view text) {
  LineState& l = io.lines;
  const ColourScheme& c = io.colours;
  hide_cursor(io);
  if (l.prompt_keep == 0) {
    print_at(io, l.prompt_row, 1, c.normal_attr, kBlankLine);
  }
  if (l.marker_mode == 1) {
    const i16 display = io.screen.display_flag;
    const i16 attr = display == 0 ? c.selection_attr : display == 1 ? c.normal_attr : c.bright_attr;
    print_at(io, l.prompt_row, l.prompt_col, attr, kMarker);
  }
  print_at(io, l.prompt_row, l.prompt_col + 2, c.selection_attr, " " + std::string(text) + " ");
  // The keep request holds for one prompt; the next one erases its row again unless the flag is
  // set anew.
  l.prompt_keep = 0;
}

std::optional<std::string> entry_field(Io& io, i16 box_row, i16 box_col, i16 entry_max, i16 attr) {
  // With `box_col` 10 and `entry_max` 0, `max` is 68 and the field is 70 wide, covering columns 10
  // to 79.
  const int max = entry_max != 0 ? entry_max : 78 - box_col;
  const std::string field = runtime::space(std::max(0, max + 2));
  for (;;) {  // started again after Esc
    hide_cursor(io);
    bool overflow = false;
    std::string buffer;
    // The first wait of each round discards pending keys; the later ones keep them, so fast typing
    // is not lost.
    io.keys.key_read_count = 0;
    int col = box_col;
    print_at(io, box_row, box_col, attr, field);
    show_cursor(io);
    for (;;) {
      // Set again before each key, since on type 5 the shape operation overwrites both fields with
      // 0 and 15.
      io.screen.cursor_top = 6;
      io.screen.cursor_bottom = 7;
      screen_cursor_shape(io);
      locate(io, box_row, static_cast<i16>(col));
      const Key key = wait_key(io);
      // Nothing here resets `activity_result`, so it must be `kNothing` on entry; otherwise the
      // first key of any kind ends the entry.
      if (io.keys.activity_result != kNothing) {
        hide_cursor(io);
        return std::nullopt;
      }
      // The tilde (126), code 127 and extended keys (0) match no branch and are ignored.
      if (key.code >= 32 && key.code <= 125) {
        if (!overflow && buffer.size() + key.text.size() <= static_cast<std::size_t>(max)) {
          buffer += key.text;
          print(io, attr, key.text);
          col += static_cast<int>(key.text.size());
        } else {
          overflow = true;  // every further key only shows the message, until Esc or Enter
          show_message(io, io.lines.message_text, "");
        }
      } else if (key.code == 8) {
        // Backspace shortens the text but leaves `overflow` set, so typing stays refused even
        // though there is room again.
        if (!buffer.empty()) {
          buffer.pop_back();
          print_at(io, box_row, static_cast<i16>(col - 1), attr, " ");
          --col;
        }
      } else if (key.code == 27) {
        short_pause(io);
        // Leaves only the inner loop; the outer one redraws an empty field and clears `overflow`.
        break;
      } else if (key.code == 13) {
        hide_cursor(io);
        return buffer;
      }
    }
  }
}

}  // namespace kw::screen
