#pragma once
// The shared block that the hub hands `practice`, as the tests build it.

#include <optional>
#include <string>

#include "platform/int16.h"
#include "runtime/shared_block.h"

namespace kw::testkit {

/// What a test chooses of the block; the defaults are the hub's block for the lessons of the
/// shipped course on an IBM PC AT with a colour display, with sound and the test report.
struct HubBlock {
  i16 menu_choice = runtime::kLessons;
  i16 machine_type = 2;
  i16 display_flag = 0;
  /// Nothing: the lessons' blue (1) on a colour display, black (0) on a monochrome one.
  std::optional<i16> background_colour = std::nullopt;
  i16 sound_flag = 0;
  i16 report_flag = 1;
  i16 tone_length_factor = 3;
  std::string colour_file_name = "CTABLE1.DAT";
  std::string test_table_name = "TIME1C.DAT";
};

/// The block of `choices` at normal pace (speed 4, delay scale 1).
runtime::SharedBlock hub_block(const HubBlock& choices = {});

}  // namespace kw::testkit
