#pragma once
// The processor registers that software interrupts receive and return.

#include <cstdint>

namespace kw::platform {

// A byte half is its register cut to 8 bits, and setting one keeps the other half: the views
// below narrow on purpose, and are the one place exempt from the conversion warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"

/// AX, BX, CX, DX with their byte halves, as a software interrupt sees them.
struct Regs {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;

  std::uint8_t ah() const { return ax >> 8; }
  std::uint8_t al() const { return ax & 0xFF; }
  std::uint8_t bh() const { return bx >> 8; }
  std::uint8_t bl() const { return bx & 0xFF; }
  std::uint8_t ch() const { return cx >> 8; }
  std::uint8_t cl() const { return cx & 0xFF; }
  std::uint8_t dh() const { return dx >> 8; }
  std::uint8_t dl() const { return dx & 0xFF; }
  void set_ah(std::uint8_t v) { ax = (ax & 0x00FF) | (v << 8); }
  void set_al(std::uint8_t v) { ax = (ax & 0xFF00) | v; }
  void set_bh(std::uint8_t v) { bx = (bx & 0x00FF) | (v << 8); }
  void set_bl(std::uint8_t v) { bx = (bx & 0xFF00) | v; }
  void set_ch(std::uint8_t v) { cx = (cx & 0x00FF) | (v << 8); }
  void set_cl(std::uint8_t v) { cx = (cx & 0xFF00) | v; }
  void set_dh(std::uint8_t v) { dx = (dx & 0x00FF) | (v << 8); }
  void set_dl(std::uint8_t v) { dx = (dx & 0xFF00) | v; }
};

#pragma GCC diagnostic pop

}  // namespace kw::platform
