#pragma once
// The fifteen shared variables that the hub and `practice` hand each other, and their text form
// in the environment variable KEYWISE_SHARED.

#include <optional>
#include <string>
#include <string_view>

#include "platform/int16.h"
#include "runtime/menu_choice.h"

namespace kw::runtime {

/// The shared block, in its fixed order. All zero when a program starts without a predecessor.
/// `practice` writes back `menu_choice`, `speed_setting`, `sound_flag`, `background_colour` and
/// `delay_scale`; the hub reads the block it is handed and passes it on. The spare places keep
/// the others at their positions.
struct SharedBlock {
  i16 menu_choice = 0;           ///< the activity to run, a `MenuChoice`
  i16 speed_setting = 0;         ///< pace of the timed displays: 2 slow, 4 normal, 7 quick; 0 is 4
  i16 sound_flag = 0;            ///< 1 quiet (no tunes, no beeps), 0 sound
  i16 display_flag = 0;          ///< 0 colour, 1 monochrome adapter, 2 monochrome monitor on colour
  i16 background_colour = 0;     ///< background colour 0..7 of the activity being shown
  i16 delay_scale = 0;           ///< repeats of every busy-wait (1 on an ANSI machine)
  i16 spare_7 = 0;               ///< not used
  i16 machine_type = 0;          ///< how the screen is reached, 1..5; 0 = not started by the hub
  std::string colour_file_name;  ///< the colour scheme file, read on a colour display
  std::string test_table_name;   ///< the race's test table file, named in its report line
  i16 spare_11 = 0;              ///< not used
  i16 report_flag = 0;           ///< 1 shows the race's report line and words a minute
  i16 spare_13 = 0;              ///< not used
  i16 tone_length_factor = 0;    ///< multiplier of note lengths in the tunes
  i16 spare_15 = 0;              ///< not used
  bool operator==(const SharedBlock&) const = default;
};

/// The fifteen values separated by commas, integers as decimal text.
std::string format_shared_block(const SharedBlock& block);
/// Why `block` cannot travel in its text form ("item 10: text holds a comma"), or the empty
/// text when it can.
std::string shared_block_problem(const SharedBlock& block);
/// Parses the text form; an empty text is the zero block. On a malformed text (wrong count, a
/// number that is not a 16-bit integer, a machine type outside 0 to 5, a text with a comma or
/// control character or longer than 64 characters, a file name that is not a plain name of the
/// course directory, such as
/// "../x" or "/dev/zero") returns nothing and sets `error` to one line saying what was wrong.
std::optional<SharedBlock> parse_shared_block(std::string_view text, std::string& error);

}  // namespace kw::runtime
