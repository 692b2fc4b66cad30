#pragma once
// Colour attributes: the colour scheme file or the monochrome defaults, the shift onto the
// activity's background, and the attribute conversions of machine types 4 and 5.

#include "screen/io.h"

namespace kw::screen {

/// Monochrome defaults when `display_flag` is not 0; otherwise reads the 31 values of the
/// colour scheme file `colour_file_name` as file number 1.
void setup_colours(Io& io);
/// On a colour display: derives the attributes from the slots and `background_colour`.
void apply_background(Io& io);
/// `work_attr` and `text_attr` become the normal colour on the background; the border is due.
void select_normal_colour(Io& io);
/// Splits `text_attr` into `fg_colour`, `bg_colour` and `reverse_flag` (machine type 5);
/// nothing when `text_attr` is `last_attr`.
void split_attribute(Io& io);
/// The type-5 attribute code of the attribute last split (adjusting `fg_colour` as it goes).
i16 alt_colour_code(Io& io);

}  // namespace kw::screen
