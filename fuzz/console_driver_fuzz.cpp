// The console driver: any bytes through DOS character output, in pieces the fuzzer chooses,
// between video mode changes. The cursor stays on the page, and the screen does not depend on
// where the bytes were cut.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_rig.h"
#include "platform/regs.h"

namespace kw::fuzz {
namespace {

struct Piece {
  std::string bytes;
  int mode = -1;  ///< a video mode set before the bytes, -1 none
};

void set_mode(platform::Pc& pc, int mode) {
  platform::Regs r;
  r.ax = static_cast<std::uint16_t>(mode);
  pc.int10(r);
}

platform::ScreenImage play(const std::vector<Piece>& pieces, bool mono, bool whole) {
  platform::MachineSettings settings;
  settings.mono_adapter = mono;
  Rig rig(settings);
  platform::Pc& pc = rig.pc;
  std::string pending;
  for (const Piece& piece : pieces) {
    if (piece.mode >= 0) {
      pc.console_write(pending);
      pending.clear();
      set_mode(pc, piece.mode);
    }
    if (whole) {
      pending += piece.bytes;
      continue;
    }
    pc.console_write(piece.bytes);
    const platform::ScreenImage image = pc.screen();
    require_screen_in_bounds(image);
    require(image.cursor_row >= 0 && image.cursor_row < platform::ScreenImage::kRows &&
                image.cursor_col >= 0 && image.cursor_col < image.cols,
            "console output left the cursor off the page");
  }
  pc.console_write(pending);
  return pc.screen();
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  FuzzedDataProvider input(data, size);
  const bool mono = input.ConsumeBool();
  std::vector<Piece> pieces;
  while (input.remaining_bytes() > 0) {
    Piece piece;
    if (input.ConsumeIntegralInRange(0, 15) == 0) piece.mode = input.ConsumeIntegralInRange(0, 8);
    piece.bytes = input.ConsumeRandomLengthString(64);
    pieces.push_back(std::move(piece));
  }
  const kw::platform::ScreenImage cut = play(pieces, mono, false);
  require(cut == play(pieces, mono, true), "the screen depends on where the output was cut");
  return 0;
}
