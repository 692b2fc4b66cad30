#pragma once
// The status message line, the prompt line and the one-line entry field.

#include <optional>
#include <string>

#include "screen/io.h"

namespace kw::screen {

/// Shows `message_prefix` + `message_text` at (`message_row`, `message_col` + 2); "X" shows
/// nothing. Pending keys are discarded; the next `wait_key` erases the message.
void status_message(Io& io);
/// Draws `prompt_text` at (`prompt_row`, `prompt_col` + 2), erasing the row first unless
/// `prompt_keep` is 1.
void prompt_line(Io& io);
/// Takes a line of at most `entry_max` characters (0: up to column 78) at (`box_row`,
/// `box_col`) in `work_attr`: Enter ends it with the text taken, Esc starts it again, a control
/// key leaves it with nothing taken.
std::optional<std::string> entry_field(Io& io, i16 box_row, i16 box_col, i16 entry_max);
/// Erases a status message that stands and moves the cursor back where `wait_key` saved it.
void erase_status_message(Io& io);

}  // namespace kw::screen
