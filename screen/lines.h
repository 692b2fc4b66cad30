#pragma once
// The status message line, the prompt line and the one-line entry field.

#include <optional>
#include <string>
#include <string_view>

#include "screen/io.h"

namespace kw::screen {

/// Shows `message_prefix` + `text` at (`message_row`, `message_col` + 2), and keeps `text` as
/// `message_text`; "X" shows nothing. Pending keys are discarded; the next `wait_key` erases
/// the message.
void status_message(Io& io, std::string_view text);
/// Draws `text` at (`prompt_row`, `prompt_col` + 2), erasing the row first unless
/// `prompt_keep` is 1.
void prompt_line(Io& io, std::string_view text);
/// Takes a line of at most `entry_max` characters (0: up to column 78) at (`box_row`,
/// `box_col`) in `attr`: Enter ends it with the text taken, Esc starts it again, a control key
/// leaves it with nothing taken.
std::optional<std::string> entry_field(Io& io, i16 box_row, i16 box_col, i16 entry_max, i16 attr);
/// Erases a status message that stands and moves the cursor back where `wait_key` saved it.
void erase_status_message(Io& io);

}  // namespace kw::screen
