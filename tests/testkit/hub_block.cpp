/*
 * Fills a shared block from a test's choices, with the pace fixed and the background derived only
 * when it is left open.
 */
#include "tests/testkit/hub_block.h"

namespace kw::testkit {

runtime::SharedBlock hub_block(const HubBlock& choices) {
  runtime::SharedBlock b;
  b.menu_choice = choices.menu_choice;
  b.speed_setting = 4;
  b.sound_flag = choices.sound_flag;
  b.display_flag = choices.display_flag;
  // An explicit 0 stays 0 even on a colour display.
  b.background_colour = choices.background_colour.value_or(choices.display_flag == 0 ? 1 : 0);
  b.delay_scale = 1;
  b.machine_type = choices.machine_type;
  b.colour_file_name = choices.colour_file_name;
  b.test_table_name = choices.test_table_name;
  b.report_flag = choices.report_flag;
  b.tone_length_factor = choices.tone_length_factor;
  return b;
}

}  // namespace kw::testkit
