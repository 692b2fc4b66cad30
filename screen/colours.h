#pragma once
// Colour attributes: the colour scheme file or the monochrome defaults, the shift onto the
// activity's background.

#include "screen/io.h"

namespace kw::screen {

/// Monochrome defaults when `display_flag` is not 0; otherwise reads the 31 values of the
/// colour scheme file `colour_file_name` as file number 1.
void setup_colours(Io& io);
/// On a colour display: derives the attributes from the slots and `background_colour`.
void apply_background(Io& io);
/// `work_attr` and `text_attr` become the normal colour on the background; the border is due.
void select_normal_colour(Io& io);

}  // namespace kw::screen
