/*
 * Reads a colour scheme's numbers, checks them, hands them out by slot name and turns plain values
 * back into file text. The limits are applied by colour_scheme_faults, a separate pass over the
 * struct that read_colour_scheme fills; slots() copies values without consulting it. The table
 * kNamedColourSlots drives the names in messages, the limits and the copying alike.
 */
#include "formats/colour_scheme.h"

#include <algorithm>

#include "platform/translation.h"

namespace kw::formats {
namespace {

/// "value N" and the slot's name, as messages name a value.
std::string value_name(int number) {
  const NamedColourSlot* slot = named_colour_slot(number);
  // TRANSLATORS: a value of a colour scheme by its number and the name of its slot, which stays
  // as it is.
  return slot ? platform::printed(_("value %d (%s)"), number, std::string(slot->name).c_str())
              : platform::printed(_("value %d"), number);
}

// Backgrounds share the limit 255 with whole attributes; their multiple-of-16 rule is tested in
// colour_scheme_faults.
long most_of(SlotKind kind) {
  switch (kind) {
    case SlotKind::kForeground:
      return 15;
    case SlotKind::kKeycap:
      return 7;
    case SlotKind::kBackground:
    case SlotKind::kAttribute:
      break;
  }
  return 255;
}

}  // namespace

const NamedColourSlot* named_colour_slot(int number) {
  // The result points into the constant table, so it stays valid and the caller must not free it.
  const auto* found = std::ranges::find(kNamedColourSlots, number, &NamedColourSlot::number);
  return found == kNamedColourSlots.end() ? nullptr : found;
}

ColourSlots ColourSchemeFile::slots() const {
  ColourSlots slots;
  for (const NamedColourSlot& slot : kNamedColourSlots) {
    // File places count from 1 and the array from 0: keycap_colour, place 20, comes from
    // values[19].
    slots.*slot.value = values[slot.number - 1].value;
  }
  return slots;
}

ColourSchemeFile read_colour_scheme(runtime::FileTable& files, int number) {
  FieldCursor in(files, number);
  ColourSchemeFile scheme;
  for (int i = 1; i <= kColourSlots; ++i) scheme.values[i - 1] = in.number(value_name(i));
  // Asked only after the loop, when the cursor has gone past value 31.
  scheme.unread_line = in.unread_line();
  return scheme;
}

FormatFaults colour_scheme_faults(const ColourSchemeFile& scheme) {
  FormatFaults faults;
  for (int i = 1; i <= kColourSlots; ++i) {
    const NamedColourSlot* slot = named_colour_slot(i);
    // Places without a name, such as 9 to 19, are still held to 0..255.
    const SlotKind kind = slot ? slot->kind : SlotKind::kAttribute;
    const std::string what = value_name(i);
    const NumberField& field = scheme.values[i - 1];
    const std::optional<long> value = checked_number(field, what, 0, most_of(kind), faults);
    // 112 is 7 * 16 and passes; 120 leaves 8, which are foreground bits, and is reported.
    if (value && kind == SlotKind::kBackground && *value % 16 != 0) {
      faults.push_back(
          {field.line, platform::printed(_("%s %ld must be a background only (a multiple of 16)"),
                                         what.c_str(), *value)});
    }
  }
  if (scheme.unread_line != 0) {
    faults.push_back({scheme.unread_line, _("data after the 31 values is never read")});
  }
  return faults;
}

std::string colour_scheme_text(const std::array<int, kColourSlots>& values) {
  std::string text;
  // The text is empty only before the first value, so commas fall between values and none leads.
  for (int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text + "\r\n";
}

}  // namespace kw::formats
