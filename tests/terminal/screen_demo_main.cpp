// kw_screen_demo: a check of the terminal host through the emulated PC. It fills the screen
// with boxes, colours and all 256 glyphs, then shows the codes of the keys typed.
//   F2  switches between 80 and 40 columns      F4  plays a short tune on the speaker (or rings
//                                               the bell once, without a sound output)
//   F5  rings the bell                          F10 ends (status 0); Ctrl+C breaks (130)
// KEYWISE_MACHINE chooses the machine (display=mono for the monochrome adapter), KEYWISE_WAV
// a WAV file for the tune.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "platform/terminal/terminal_host.h"

namespace kw::platform {
namespace {

const std::string kF2("\0\x3C", 2);
const std::string kF4("\0\x3E", 2);
const std::string kF5("\0\x3F", 2);
const std::string kF10("\0\x44", 2);

/// Draws cells straight into display memory, as a program of the period would.
struct Painter {
  Pc& pc;
  int cols = 80;

  void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    const std::uint16_t segment = pc.settings().mono_adapter ? 0xB000 : 0xB800;
    const auto offset = std::uint16_t((row * cols + col) * 2);
    pc.poke(segment, offset, ch);
    pc.poke(segment, offset + 1, attr);
  }
  void text(int row, int col, std::string_view s, std::uint8_t attr) {
    for (char c : s) put(row, col++, std::uint8_t(c), attr);
  }
  /// A box filled with blanks of `attr`. `piece`: top left, horizontal, top right, vertical,
  /// bottom left, bottom right.
  void box(int top, int bottom, const std::uint8_t (&piece)[6], std::uint8_t attr) {
    for (int col = 1; col < cols - 1; ++col) {
      put(top, col, piece[1], attr);
      put(bottom, col, piece[1], attr);
    }
    for (int row = top + 1; row < bottom; ++row) {
      put(row, 0, piece[3], attr);
      for (int col = 1; col < cols - 1; ++col) put(row, col, ' ', attr);
      put(row, cols - 1, piece[3], attr);
    }
    put(top, 0, piece[0], attr);
    put(top, cols - 1, piece[2], attr);
    put(bottom, 0, piece[4], attr);
    put(bottom, cols - 1, piece[5], attr);
  }
};

constexpr std::uint8_t kDouble[6] = {201, 205, 187, 186, 200, 188};
constexpr std::uint8_t kSingle[6] = {218, 196, 191, 179, 192, 217};

/// The video mode of `cols` columns, with a green border in 40 columns (shown around the screen
/// where the terminal is larger).
void set_mode(Pc& pc, int cols) {
  Regs r;
  r.ax = cols == 40 ? 0x0001 : 0x0003;
  pc.int10(r);
  Regs border;
  border.set_ah(0x0B);
  border.bx = cols == 40 ? 2 : 0;
  pc.int10(border);
}

void set_cursor(Pc& pc, int row, int col) {
  Regs r;
  r.set_ah(2);
  r.set_dh(std::uint8_t(row));
  r.set_dl(std::uint8_t(col));
  pc.int10(r);
}

/// The key line: its codes, as the keyboard buffer holds them.
void show_key(Painter& p, int row, const std::string& key) {
  std::string codes;
  for (char c : key) codes += std::to_string(std::uint8_t(c)) + " ";
  const std::string line = "Key: " + codes;
  p.text(row, 1, std::string(p.cols - 2, ' '), 0x07);
  p.text(row, 1, line, 0x0F);
  set_cursor(p.pc, row, 1 + int(line.size()));
}

/// Glyphs to a row of the glyph box, and the rows they take.
int glyphs_per_row(int cols) {
  return cols == 80 ? 32 : 16;
}
int glyph_rows(int cols) {
  return 256 / glyphs_per_row(cols);
}
/// The row of the colour box's top line, and of the key line below it.
int colour_top(int cols) {
  return glyph_rows(cols) + 2;
}
int key_row(int cols) {
  return colour_top(cols) + 6;
}

void draw(Painter& p) {
  const bool wide = p.cols == 80;
  const int per_row = glyphs_per_row(p.cols);
  p.box(0, glyph_rows(p.cols) + 1, kDouble, 0x1F);
  p.text(0, 2, " All 256 glyphs ", 0x1E);
  for (int code = 0; code < 256; ++code) {
    const int row = 1 + code / per_row;
    const int col = (wide ? 8 : 4) + 2 * (code % per_row);
    p.put(row, col, std::uint8_t(code), 0x1F);
    if (wide && code % per_row == 0) p.text(row, 2, std::to_string(code), 0x17);
  }
  const int top = colour_top(p.cols);
  p.box(top, top + 4, kSingle, 0x0B);
  p.text(top, 2, " Colours ", 0x0E);
  for (int fg = 0; fg < 16; ++fg) {
    p.put(top + 1, 2 + fg * (wide ? 4 : 2), 219, std::uint8_t(fg));
    if (wide) p.text(top + 1, 3 + fg * 4, std::to_string(fg), 0x07);
  }
  for (int bg = 0; bg < 8; ++bg) {
    p.text(top + 2, 2 + bg * (wide ? 9 : 4),
           wide ? " Bg " + std::to_string(bg) + " " : " " + std::to_string(bg) + " ",
           std::uint8_t(bg << 4 | 0x0F));
  }
  p.text(top + 3, 2, "Blinking", 0x8C);
  p.text(top + 3, 12, "Bright", 0x0F);
  p.text(top + 3, 20, "\xB0\xB1\xB2\xDB\xDD\xDE", 0x0A);
  if (wide) {
    p.text(top + 3, 28, "Inverse", 0x70);  // the monochrome adapter's looks
    p.text(top + 3, 37, "Underline", 0x01);
  }
  p.text(top + 5, 1,
         wide ? "F2 40/80 columns  F4 tune  F5 bell  F10 end  Ctrl+C break"
              : "F2 80 col F4 tune F10 end",
         0x07);
  if (wide) p.text(top + 7, 1, "Sound output: " + p.pc.host().sound_output(), 0x07);
  show_key(p, key_row(p.cols), "");
}

void play_tune(Pc& pc) {
  for (const int freq_hz : {523, 659, 784}) {
    const int divisor = int(1193182 / freq_hz);
    pc.out(0x43, 0xB6);  // channel 2, low then high byte, square wave
    pc.out(0x42, std::uint8_t(divisor & 0xFF));
    pc.out(0x42, std::uint8_t(divisor >> 8));
    pc.out(0x61, pc.in(0x61) | 3);
    pc.busy_wait(150);
    pc.out(0x61, pc.in(0x61) & ~3);
    pc.busy_wait(30);
  }
}

int run() {
  std::string error;
  const char* machine = std::getenv("KEYWISE_MACHINE");
  const auto settings = parse_machine_settings(machine ? machine : "", error);
  if (!settings) {
    std::fprintf(stderr, "kw_screen_demo: KEYWISE_MACHINE: %s\n", error.c_str());
    return 1;
  }
  const auto host = TerminalHost::start(error);
  if (!host) {
    std::fprintf(stderr, "kw_screen_demo: %s\n", error.c_str());
    return 1;
  }
  Pc pc(*settings, *host);
  Painter p{pc};
  set_mode(pc, p.cols);
  draw(p);
  for (;;) {
    pc.wait_for_key();
    const std::string key = pc.poll_key();
    if (key == kF10) return 0;
    if (key == kF2 && !settings->mono_adapter) {
      p.cols = p.cols == 80 ? 40 : 80;
      set_mode(pc, p.cols);
      draw(p);
    }
    if (key == kF4) play_tune(pc);
    if (key == kF5) pc.console_write("\a");
    show_key(p, key_row(p.cols), key);
  }
}

}  // namespace
}  // namespace kw::platform

int main() {
  return kw::platform::run();
}
