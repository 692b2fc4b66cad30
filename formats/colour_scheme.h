#pragma once
// A colour scheme file "CTABLEn.DAT": 31 numbers, the colours and attributes of the screens.
// Seventeen of them are used, each named for what it colours; the others are read and passed
// over.

#include <array>
#include <string>
#include <string_view>

#include "formats/course_fields.h"
#include "platform/int16.h"
#include "runtime/file_table.h"

namespace kw::formats {

/// Number of values in a colour scheme file.
inline constexpr int kColourSlots = 31;

/// The used values of a colour scheme, by name.
struct ColourSlots {
  i16 normal_colour = 0;        ///< slot 1: foreground of normal text
  i16 keycap_text_colour = 0;   ///< slot 2: menu key labels; foreground of `selection_attr`
  i16 bright_colour = 0;        ///< slot 3: foreground of `bright_attr`
  i16 highlight_colour = 0;     ///< slot 4: foreground of `highlight_attr` and `panel_text_attr`
  i16 normal_attr = 0;          ///< slot 5, then `normal_colour` on the background
  i16 selection_attr = 0;       ///< slot 6, then `keycap_text_colour` on the background
  i16 panel_background = 0;     ///< slot 7: background bits added to the panel colours
  i16 heading_colour = 0;       ///< slot 8: foreground of `heading_attr`
  i16 keycap_colour = 0;        ///< slot 20: the menu key caps
  i16 title_colour = 0;         ///< slot 21: panel titles, the chaser, the wall crossing
  i16 drill_colour = 0;         ///< slot 25: foreground of `drill_text_attr`
  i16 panel_equals_attr = 0;    ///< slot 26: " = " and the right texts of panel record 0
  i16 page_normal_attr = 0;     ///< slot 27: normal text of tutorial pages
  i16 lesson_attr = 0;          ///< slot 28: lesson sections 13 and 14, tutorial
  i16 right_erase_attr = 0;     ///< slot 29: erasing the right area of tutorial pages
  i16 page_highlight_attr = 0;  ///< slot 30: highlighted text of tutorial pages
  i16 left_erase_attr = 0;      ///< slot 31: erasing the left area of tutorial pages
  bool operator==(const ColourSlots&) const = default;
};

/// What a used slot may hold.
enum class SlotKind {
  kForeground,  ///< a foreground colour 0..15
  kKeycap,      ///< the key caps' colour 0..7: it is drawn as a background too
  kBackground,  ///< background bits only: a multiple of 16 in 0..255
  kAttribute,   ///< a whole attribute 0..255
};

/// One used slot: its name (in the course's sources and in messages), its place in the file
/// from 1, where it is kept and what it may hold.
struct NamedColourSlot {
  std::string_view name;
  int number;
  i16 ColourSlots::*value;
  SlotKind kind;
};

inline constexpr std::array<NamedColourSlot, 17> kNamedColourSlots = {{
    {"normal_colour", 1, &ColourSlots::normal_colour, SlotKind::kForeground},
    {"keycap_text_colour", 2, &ColourSlots::keycap_text_colour, SlotKind::kForeground},
    {"bright_colour", 3, &ColourSlots::bright_colour, SlotKind::kForeground},
    {"highlight_colour", 4, &ColourSlots::highlight_colour, SlotKind::kForeground},
    {"normal_attr", 5, &ColourSlots::normal_attr, SlotKind::kAttribute},
    {"selection_attr", 6, &ColourSlots::selection_attr, SlotKind::kAttribute},
    {"panel_background", 7, &ColourSlots::panel_background, SlotKind::kBackground},
    {"heading_colour", 8, &ColourSlots::heading_colour, SlotKind::kForeground},
    {"keycap_colour", 20, &ColourSlots::keycap_colour, SlotKind::kKeycap},
    {"title_colour", 21, &ColourSlots::title_colour, SlotKind::kForeground},
    {"drill_colour", 25, &ColourSlots::drill_colour, SlotKind::kForeground},
    {"panel_equals_attr", 26, &ColourSlots::panel_equals_attr, SlotKind::kAttribute},
    {"page_normal_attr", 27, &ColourSlots::page_normal_attr, SlotKind::kAttribute},
    {"lesson_attr", 28, &ColourSlots::lesson_attr, SlotKind::kAttribute},
    {"right_erase_attr", 29, &ColourSlots::right_erase_attr, SlotKind::kAttribute},
    {"page_highlight_attr", 30, &ColourSlots::page_highlight_attr, SlotKind::kAttribute},
    {"left_erase_attr", 31, &ColourSlots::left_erase_attr, SlotKind::kAttribute},
}};

/// The used slot of place `number` (1..31) in the file, or nullptr for a slot not used.
const NamedColourSlot* named_colour_slot(int number);

/// A colour scheme as read: the 31 values with their lines.
struct ColourSchemeFile {
  std::array<NumberField, kColourSlots> values{};
  int unread_line = 0;  ///< the line of data after value 31, 0 when none

  /// The used values by name.
  ColourSlots slots() const;
};

/// Reads the 31 values of the colour scheme open under `number` (error 62 when the file ends
/// before value 31, naming the value and the line).
ColourSchemeFile read_colour_scheme(runtime::FileTable& files, int number);

/// What breaks the rules of a colour scheme: a value that is not a whole number or beyond what
/// its slot may hold, and data after value 31.
FormatFaults colour_scheme_faults(const ColourSchemeFile& scheme);

/// The file holding `values` (value 1 first), one line.
std::string colour_scheme_text(const std::array<int, kColourSlots>& values);

}  // namespace kw::formats
