#include "screenlib/screenlib.h"

namespace kw::screenlib {
namespace {

using platform::Regs;

/// The low 8 bits of an argument as a signed value: 257 counts as 1, 200 as -56.
int low8(i16 value) {
  return static_cast<std::int8_t>(value & 0xFF);
}

bool within(i16 value, int low, int high) {
  int v = low8(value);
  return v >= low && v <= high;
}

bool text_fits(std::string_view text) {
  return !text.empty() && text.size() <= 80;
}

Regs call(std::uint8_t function) {
  Regs r;
  r.set_ah(function);
  return r;
}

constexpr std::uint16_t kBiosData = 0x40;

/// Reads the cursor with BIOS video function 3: row in DH, column in DL.
Regs bios_read_cursor(Pc& pc) {
  Regs r = call(3);
  pc.int10(r);
  return r;
}

void bios_place_cursor(Pc& pc, std::uint8_t row, std::uint8_t col) {
  Regs r = call(2);
  r.set_dh(row);
  r.set_dl(col);
  pc.int10(r);
}

void bios_step_cursor(Pc& pc) {
  Regs r = bios_read_cursor(pc);
  bios_place_cursor(pc, r.dh(), static_cast<std::uint8_t>(r.dl() + 1));
}

/// Interrupt-49h function 2: row in DL, column in DH, both from 0.
void alt_place_cursor(Pc& pc, std::uint8_t row, std::uint8_t col) {
  Regs r = call(2);
  r.set_dl(row);
  r.set_dh(col);
  pc.int49(r);
}

void alt_step_cursor(Pc& pc) {
  Regs r = call(3);
  pc.int49(r);
  alt_place_cursor(pc, r.dl(), static_cast<std::uint8_t>(r.dh() + 1));
}

void set_shape(Pc& pc, void (Pc::*service)(Regs&), const i16& top, const i16& bottom) {
  if (!within(top, 0, 100) || !within(bottom, 0, 100)) return;
  Regs r = call(1);
  r.set_ch(static_cast<std::uint8_t>(low8(top)));
  r.set_cl(static_cast<std::uint8_t>(low8(bottom)));
  (pc.*service)(r);
}

/// Function 9 of `service` for each character (character in AL, attribute in BL, BH 0, CX 1),
/// each followed by `step`.
void write_each(Pc& pc, void (Pc::*service)(Regs&), i16 attribute, std::string_view text,
                void (*step)(Pc&)) {
  for (char c : text) {
    Regs r = call(9);
    r.set_al(static_cast<std::uint8_t>(c));
    r.set_bl(static_cast<std::uint8_t>(attribute & 0xFF));
    r.cx = 1;
    (pc.*service)(r);
    step(pc);
  }
}

/// Waits for the display status bit 0 to leave `level`. The emulated status toggles on every
/// read; the bound only guards against a status that never changes.
void wait_while_status(Pc& pc, std::uint16_t port, int level) {
  for (int tries = 0; tries < 65536 && (pc.in(port)&1) == level; ++tries) {
  }
}

/// Stores one byte at the start of a retrace interval, so the colour adapter shows no snow.
void store_in_retrace(Pc& pc, std::uint16_t port, std::uint16_t segment, std::uint16_t offset,
                      std::uint8_t value) {
  wait_while_status(pc, port, 1);  // let a running retrace end
  wait_while_status(pc, port, 0);  // then catch the start of the next one
  pc.poke(segment, offset, value);
}

void direct_store_cell(Pc& pc, std::uint16_t segment, std::uint16_t offset, std::uint8_t ch,
                       std::uint8_t attr) {
  const auto port =
      static_cast<std::uint16_t>((pc.peek(kBiosData, 0x63) | (pc.peek(kBiosData, 0x64) << 8)) + 6);
  store_in_retrace(pc, port, segment, offset, ch);
  store_in_retrace(pc, port, segment, static_cast<std::uint16_t>(offset + 1), attr);
}

}  // namespace

void alt_set_cursor(Pc& pc, const i16& row, const i16& col) {
  if (!within(row, 1, 25) || !within(col, 1, 80)) return;
  alt_place_cursor(pc, static_cast<std::uint8_t>(low8(row) - 1),
                   static_cast<std::uint8_t>(low8(col) - 1));
}

void bios_set_cursor(Pc& pc, const i16& row, const i16& col) {
  if (!within(row, 0, 25) || !within(col, 1, 80)) return;
  const std::uint8_t r =
      low8(row) == 0 ? bios_read_cursor(pc).dh() : static_cast<std::uint8_t>(low8(row) - 1);
  bios_place_cursor(pc, r, static_cast<std::uint8_t>(low8(col) - 1));
}

void alt_clear_screen(Pc& pc) {
  Regs r = call(0x13);
  pc.int49(r);
}

void dos_write_text(Pc& pc, std::string_view text) {
  for (char c : text) {
    Regs r = call(2);
    r.set_dl(static_cast<std::uint8_t>(c));
    pc.int21(r);
  }
}

void bios_set_mode(Pc& pc, const i16& mode) {
  if (!within(mode, 0, 6)) return;
  Regs r = call(0);
  r.set_al(static_cast<std::uint8_t>(low8(mode)));
  pc.int10(r);
}

void alt_cursor_shape(Pc& pc, const i16& top, const i16& bottom) {
  set_shape(pc, &Pc::int49, top, bottom);
}

void bios_cursor_shape(Pc& pc, const i16& top, const i16& bottom) {
  set_shape(pc, &Pc::int10, top, bottom);
}

void bios_border_colour(Pc& pc, const i16& colour) {
  if (!within(colour, 0, 15)) return;
  Regs r = call(0x0B);
  r.set_bl(static_cast<std::uint8_t>(low8(colour)));
  pc.int10(r);
}

void dos_version(Pc& pc, i16& major, i16& minor, i16& oem) {
  Regs r = call(0x30);
  pc.int21(r);
  auto set_low = [](i16& place, std::uint8_t value) {
    place = static_cast<i16>((place & 0xFF00) | value);
  };
  set_low(major, r.al());
  set_low(minor, r.ah());
  set_low(oem, r.bh());
}

void bios_write_text(Pc& pc, const i16& attribute, std::string_view text) {
  if (!text_fits(text)) return;
  write_each(pc, &Pc::int10, attribute, text, bios_step_cursor);
}

void direct_write_text(Pc& pc, const i16& attribute, std::string_view text) {
  std::uint16_t segment = (pc.peek(kBiosData, 0x10) & 0x30) == 0x30 ? 0xB000 : 0xB800;
  Regs cursor = bios_read_cursor(pc);
  int row = cursor.dh();
  int col = cursor.dl();
  int columns = pc.peek(kBiosData, 0x4A) | (pc.peek(kBiosData, 0x4B) << 8);
  // The bound is 80 columns whatever the mode: in 40 columns a text runs on into the next row.
  if (!text_fits(text) || col + static_cast<int>(text.size()) > 80) return;
  auto attr = static_cast<std::uint8_t>(attribute & 0xFF);
  if (text.size() == 1 && static_cast<std::uint8_t>(text[0]) == 255) {
    for (int cell = 0; cell < 2000; ++cell) {
      direct_store_cell(pc, segment, static_cast<std::uint16_t>(cell * 2), ' ', attr);
    }
    return;
  }
  auto offset = static_cast<std::uint16_t>((row * columns + col) * 2);
  for (char c : text) {
    direct_store_cell(pc, segment, offset, static_cast<std::uint8_t>(c), attr);
    offset = static_cast<std::uint16_t>(offset + 2);
  }
  bios_place_cursor(pc, static_cast<std::uint8_t>(row),
                    static_cast<std::uint8_t>(col + text.size()));
}

void alt_write_text(Pc& pc, const i16& attribute_code, std::string_view text) {
  if (!text_fits(text)) return;
  Regs start = call(3);
  pc.int49(start);
  write_each(pc, &Pc::int49, attribute_code, text, alt_step_cursor);
}

}  // namespace kw::screenlib
