#pragma once
// The low-level screen routines both programs reach the screen through: the IBM video services
// (bios_), display memory (direct_), the interrupt-49h video service (alt_) and the operating
// system's character output and version query (dos_). Arguments are the caller's variables,
// passed by reference; of an integer only the low 8 bits count, taken as a signed value from
// -128 to 127. An argument out of range makes a routine do nothing at all.

#include <string_view>

#include "platform/int16.h"
#include "platform/pc.h"

namespace kw::screenlib {
using platform::Pc;

/// Row 1..25, column 1..80: interrupt-49h function 2; row 0 or anything else: nothing.
void alt_set_cursor(Pc& pc, const i16& row, const i16& col);
/// Row 0 keeps the current row; row 1..25 and column 1..80: BIOS video function 2.
void bios_set_cursor(Pc& pc, const i16& row, const i16& col);
/// Interrupt-49h function 13h: clears the screen.
void alt_clear_screen(Pc& pc);
/// Each character through DOS character output (function 2 of interrupt 21h).
void dos_write_text(Pc& pc, std::string_view text);
/// Mode 0..6: BIOS video function 0.
void bios_set_mode(Pc& pc, const i16& mode);
/// Both 0..100: interrupt-49h function 1.
void alt_cursor_shape(Pc& pc, const i16& top, const i16& bottom);
/// Both 0..100: BIOS video function 1 (a top of 32 hides the cursor).
void bios_cursor_shape(Pc& pc, const i16& top, const i16& bottom);
/// Colour 0..15: BIOS video function 0Bh.
void bios_border_colour(Pc& pc, const i16& colour);
/// Function 30h of interrupt 21h: the low bytes receive major, minor and OEM number.
void dos_version(Pc& pc, i16& major, i16& minor, i16& oem);
/// Length 1..80: function 9 per character, stepping the cursor; no wrap.
void bios_write_text(Pc& pc, const i16& attribute, std::string_view text);
/// Straight into display memory; a single code 255 fills all 2000 cells with blanks.
void direct_write_text(Pc& pc, const i16& attribute, std::string_view text);
/// Length 1..80: interrupt-49h functions 3, 9 and 2, with the attribute code of type 5.
void alt_write_text(Pc& pc, const i16& attribute_code, std::string_view text);

}  // namespace kw::screenlib
