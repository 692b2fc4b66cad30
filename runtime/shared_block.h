#pragma once
// The fifteen shared variables that the hub and `practice` hand each other, and their text form
// in the environment variable KEYWISE_SHARED.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw::runtime {

using i16 = std::int16_t;

/// The shared block, in its fixed order. All zero when a program starts without a predecessor.
struct SharedBlock {
  i16 menu_choice = 0;
  i16 speed_setting = 0;
  i16 sound_flag = 0;
  i16 display_flag = 0;
  i16 background_colour = 0;
  i16 delay_scale = 0;
  i16 spare_7 = 0;
  i16 machine_type = 0;
  std::string colour_file_name;
  std::string test_table_name;
  i16 spare_11 = 0;
  i16 report_flag = 0;
  i16 spare_13 = 0;
  i16 tone_length_factor = 0;
  i16 spare_15 = 0;
  bool operator==(const SharedBlock&) const = default;
};

/// The fifteen values separated by commas, integers as decimal text.
std::string format_shared_block(const SharedBlock& block);
/// Why `block` cannot travel in its text form ("item 10: text holds a comma"), or the empty
/// text when it can.
std::string shared_block_problem(const SharedBlock& block);
/// Parses the text form; an empty text is the zero block. On a malformed text (wrong count, a
/// number that is not a 16-bit integer, a text with a comma or control character or longer than
/// 64 characters) returns nothing and sets `error` to one line saying what was wrong.
std::optional<SharedBlock> parse_shared_block(std::string_view text, std::string& error);

}  // namespace kw::runtime
