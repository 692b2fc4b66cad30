/*
 * Fills the colour scheme in two stages. First setup_colours stores fixed monochrome values or the
 * slots of the scheme file, then apply_background derives attributes from those slots and the
 * background, so on a colour display it has to run second. On a monochrome display it returns at
 * once, as the attributes are already set.
 */
#include "screen/colours.h"

#include "formats/colour_scheme.h"
#include "screen/screen_ops.h"

namespace kw::screen {
namespace {

void set_monochrome_defaults(ColourScheme& c, i16 display_flag) {
  const bool mono_monitor = display_flag == 2;  // on a colour adapter: reverse video is usable
  c.normal_colour = c.keycap_colour = c.bright_colour = c.panel_background = 7;
  c.keycap_text_colour = 0;
  c.normal_attr = c.heading_attr = c.drill_text_attr = c.panel_text_attr = 7;
  c.panel_equals_attr = c.lesson_attr = c.right_erase_attr = 7;
  // 112 is 7 x 16, colour 0 on background 7; 127 below is the same background with colour 15.
  c.page_normal_attr = mono_monitor ? 112 : 7;
  c.selection_attr = c.panel_title_attr = 112;
  c.bright_attr = c.highlight_attr = c.wall_crossing_attr = c.chaser_attr = 15;
  c.page_highlight_attr = mono_monitor ? 127 : 15;
  c.left_erase_attr = mono_monitor ? 112 : 15;
  c.wall_attr = mono_monitor ? 7 : 0;  // a monochrome adapter draws no wall
}

void read_colour_file(Io& io) {
  open_for_input(io, 1, io.shared.colour_file_name);
  // The cast assigns the slots alone, so the derived attributes keep their old values until
  // apply_background runs.
  static_cast<formats::ColourSlots&>(io.colours) =
      formats::read_colour_scheme(io.rt.files(), 1).slots();
}

}  // namespace

void setup_colours(Io& io) {
  if (io.screen.display_flag != 0) {
    set_monochrome_defaults(io.colours, io.screen.display_flag);
  } else {
    read_colour_file(io);
  }
}

void apply_background(Io& io) {
  if (io.screen.display_flag != 0) return;
  ColourScheme& c = io.colours;
  // An attribute is 16 times the background plus the text colour: background 1 and colour 2 give
  // 18.
  const i16 bg16 = 16 * io.shared.background_colour;
  c.normal_attr = c.normal_colour + bg16;
  c.selection_attr = c.keycap_text_colour + bg16;
  c.bright_attr = c.bright_colour + bg16;
  c.highlight_attr = c.highlight_colour + bg16;
  io.screen.work_attr = c.normal_attr;
  c.chaser_attr = c.title_colour + bg16;
  c.drill_text_attr = c.drill_colour + bg16;
  // The panel background is added as it stands, because its slot already holds a multiple of 16: 6
  // + 0x70 is 0x76.
  c.heading_attr = c.heading_colour + c.panel_background;
  c.panel_text_attr = c.highlight_colour + c.panel_background;
  c.panel_title_attr = c.title_colour + c.panel_background;
  const i16 type = io.screen.machine_type;
  c.wall_crossing_attr = static_cast<i16>(
      c.title_colour + (type == kAnsi || type == kAltVideo ? 16 : c.panel_background));
  c.wall_attr = 16;
}

void select_normal_colour(Io& io) {
  ScreenState& s = io.screen;
  // Computed from the slot and the background, so this does not depend on apply_background having
  // run.
  s.work_attr = static_cast<i16>(16 * io.shared.background_colour + io.colours.normal_colour);
  s.border_pending = io.shared.background_colour;
  print(io, s.work_attr, "");  // type 4 sends the colour; otherwise nothing shows
}

}  // namespace kw::screen
