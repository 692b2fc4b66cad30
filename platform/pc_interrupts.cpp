// The software interrupts of the emulated PC: the video services (10h), the operating system's
// character output and version query (21h) and the video service of machine type 5 (49h).
// Each dispatcher is a switch from function number to the display or console.

#include <string>

#include "platform/console_driver.h"
#include "platform/display.h"
#include "platform/pc.h"

namespace kw::platform {

namespace {

// The attribute code of the interrupt-49h service: colour number in bits 0-2, bit 3 always set
// (a marker, not intensity), bit 4 reverse video, bit 6 blinking. The machines of this service
// number their eight colours green-red-blue (bit 2 green, bit 1 red, bit 0 blue), so cyan is 5
// where the PC has 3 -- which is why the programs turn PC colour 3 into 5 for them. As a display
// attribute the colour is the foreground on black, or with reverse video black on the colour;
// blinking adds bit 7.
constexpr std::uint8_t kAltToPcColour[8] = {
    0,  // black
    1,  // blue
    4,  // red
    5,  // magenta
    2,  // green
    3,  // cyan
    6,  // yellow (brown on the PC)
    7,  // white
};

std::uint8_t alt_attribute(std::uint8_t code) {
  const int colour = kAltToPcColour[code & 7];
  const int attr = (code & 0x10) ? colour << 4 : colour;
  return static_cast<std::uint8_t>((code & 0x40) ? attr | 0x80 : attr);
}

}  // namespace

void Pc::int10(Regs& r) {
  switch (r.ah()) {
    case 0x00:
      display_->set_mode(r.al() & 0x7F);
      break;
    case 0x01:
      display_->set_shape(r.ch(), r.cl());
      break;
    case 0x02:  // page 0 only: the programs use no other
      display_->set_cursor(r.dh(), r.dl());
      break;
    case 0x03:
      r.set_dh(static_cast<std::uint8_t>(display_->cursor_row()));
      r.set_dl(static_cast<std::uint8_t>(display_->cursor_col()));
      r.set_ch(display_->shape_top());
      r.set_cl(display_->shape_bottom());
      break;
    case 0x09:
      display_->write_at_cursor(r.al(), r.bl(), r.cx);
      break;
    case 0x0B:  // BH 0: border colour (the background in graphics modes)
      if (r.bh() == 0) display_->set_border(r.bl());
      break;
    case 0x0E:  // teletype: the cell keeps its attribute; a scrolled-in row is blank in 7
      if (r.al() == 7) host_.bell();
      display_->teletype(r.al(), std::nullopt, 7);
      break;
    default:
      break;
  }
}

void Pc::int21(Regs& r) {
  switch (r.ah()) {
    case 0x02:
      console_->write(std::string(1, static_cast<char>(r.dl())));
      r.set_al(r.dl());
      break;
    case 0x30:
      // Before version 2 there is no version service: such a system leaves 0 in AL.
      if (settings_.dos_major < 2) {
        r.set_al(0);
        break;
      }
      r.set_al(static_cast<std::uint8_t>(settings_.dos_major));
      r.set_ah(static_cast<std::uint8_t>(settings_.dos_minor));
      r.set_bh(settings_.oem);
      r.set_bl(0);
      r.cx = 0;
      break;
    default:
      break;
  }
}

void Pc::int49(Regs& r) {
  switch (r.ah()) {
    case 0x01:
      display_->set_shape(r.ch(), r.cl());
      break;
    case 0x02:
      display_->set_cursor(r.dl(), r.dh());
      break;
    case 0x03:
      r.set_dl(static_cast<std::uint8_t>(display_->cursor_row()));
      r.set_dh(static_cast<std::uint8_t>(display_->cursor_col()));
      break;
    case 0x09:
      display_->write_at_cursor(r.al(), alt_attribute(r.bl()), r.cx);
      break;
    case 0x13:
      display_->clear(7);
      display_->set_cursor(0, 0);
      break;
    default:
      break;
  }
}

}  // namespace kw::platform
