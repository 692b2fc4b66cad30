#include "platform/pc.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/testkit/rig.h"

namespace kw::platform {
namespace {

using testkit::Rig;
using testkit::ToneEvent;

Regs call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  return Regs{ax, bx, cx, dx};
}

MachineSettings mono() {
  MachineSettings s;
  s.mono_adapter = true;
  return s;
}

TEST(PcMemory, DisplayMemoryCellsFollowTheColumnsOfTheMode) {
  const std::pair<int, int> modes[] = {{0, 40}, {1, 40}, {2, 80}, {3, 80},
                                       {4, 40}, {5, 40}, {6, 80}};
  for (const auto& [mode, cols] : modes) {
    Rig rig;
    Regs r = call(static_cast<std::uint16_t>(0x0000 | mode));
    rig.pc.int10(r);
    EXPECT_EQ(rig.pc.peek(0x40, 0x4A), cols) << mode;
    // Row 2, column 5: (2 * cols + 5) * 2, the character then the attribute.
    const auto offset = static_cast<std::uint16_t>((2 * cols + 5) * 2);
    rig.pc.poke(0xB800, offset, 'Q');
    rig.pc.poke(0xB800, offset + 1, 0x1E);
    const ScreenImage screen = rig.pc.screen();
    ASSERT_EQ(screen.cols, cols);
    EXPECT_EQ(screen.at(2, 5), (Cell{'Q', 0x1E})) << mode;
    // The same byte through another segment:offset of the same physical address.
    EXPECT_EQ(rig.pc.peek(0xB000 + 0x800 + offset / 16, offset % 16), 'Q');
  }
}

TEST(PcMemory, TextRunsOnIntoTheNextRowIn40Columns) {
  Rig rig;
  Regs mode = call(0x0001);
  rig.pc.int10(mode);
  Regs at = call(0x0200, 0, 0, 0x0325);  // row 3, column 37
  rig.pc.int10(at);
  Regs write = call(0x0900 | 'x', 0x0007, 6);
  rig.pc.int10(write);
  const ScreenImage screen = rig.pc.screen();
  EXPECT_EQ(screen.row_text(3).substr(37), "xxx");
  EXPECT_EQ(screen.row_text(4).substr(0, 4), "xxx ");
  EXPECT_EQ(screen.cursor_col, 37);  // function 9 does not move the cursor

  Regs beyond = call(0x0200, 0, 0, 0x0A46);  // column 70 of a 40-column row: kept
  rig.pc.int10(beyond);
  Regs read = call(0x0300);
  rig.pc.int10(read);
  EXPECT_EQ(read.dx, 0x0A46);
  EXPECT_EQ(rig.pc.peek(0x40, 0x50), 70);  // the BIOS data area holds column, then row
  EXPECT_EQ(rig.pc.peek(0x40, 0x51), 10);
}

TEST(PcMemory, MonochromeAdapterShowsB000AndColourShowsB800) {
  Rig colour;
  colour.pc.poke(0xB000, 0, 'M');
  colour.pc.poke(0xB800, 0, 'C');
  EXPECT_EQ(colour.pc.screen().at(0, 0).ch, 'C');
  EXPECT_FALSE(colour.pc.screen().mono);

  Rig mda(mono());
  mda.pc.poke(0xB000, 0, 'M');
  mda.pc.poke(0xB800, 0, 'C');
  EXPECT_EQ(mda.pc.screen().at(0, 0).ch, 'M');
  EXPECT_TRUE(mda.pc.screen().mono);
  Regs forty = call(0x0001);  // the monochrome adapter has no 40-column mode
  mda.pc.int10(forty);
  EXPECT_EQ(mda.pc.peek(0x40, 0x49), 7);
  EXPECT_EQ(mda.pc.peek(0x40, 0x4A), 80);
  EXPECT_EQ(mda.pc.screen().cols, 80);
  // The last byte of the 4 KiB exists; the next is not monochrome display memory.
  mda.pc.poke(0xB000, 0x0FFF, 0x55);
  EXPECT_EQ(mda.pc.peek(0xB000, 0x0FFF), 0x55);
  mda.pc.poke(0xB000, 0x1000, 0x55);
  EXPECT_EQ(mda.pc.peek(0xB000, 0x1000), 0);
}

TEST(PcMemory, EquipmentControllerPortAndFirmwareBytes) {
  MachineSettings s;
  s.model = 0xFD;
  s.signature = "COMPAQ";
  Rig colour(s);
  EXPECT_EQ(colour.pc.peek(0x0000, 0x0410) & 0x30, 0x20);
  EXPECT_EQ(colour.pc.peek(0x40, 0x63) | colour.pc.peek(0x40, 0x64) << 8, 0x3D4);
  EXPECT_EQ(colour.pc.peek(0xF000, 0xFFFE), 0xFD);
  std::string signature;
  for (std::uint16_t off = 0xFFEA; off <= 0xFFEF; ++off) signature += colour.pc.peek(0xF000, off);
  EXPECT_EQ(signature, "COMPAQ");

  Rig mda(mono());
  EXPECT_EQ(mda.pc.peek(0x0000, 0x0410) & 0x30, 0x30);
  EXPECT_EQ(mda.pc.peek(0x40, 0x10), mda.pc.peek(0x0000, 0x0410));  // one byte, two names
  EXPECT_EQ(mda.pc.peek(0x40, 0x63) | mda.pc.peek(0x40, 0x64) << 8, 0x3B4);
  EXPECT_EQ(mda.pc.peek(0xF000, 0xFFEA), 0);  // no signature: zero bytes
  mda.pc.poke(0xF000, 0xFFFE, 0);
  EXPECT_EQ(mda.pc.peek(0xF000, 0xFFFE), 0xFC);  // firmware is read-only
}

TEST(PcPorts, DisplayStatusBitZeroTogglesOnEveryRead) {
  Rig rig;
  for (const std::uint16_t port : std::initializer_list<std::uint16_t>{0x3DA, 0x3BA}) {
    const int first = rig.pc.in(port)&1;
    EXPECT_EQ(rig.pc.in(port)&1, first ^ 1);
    EXPECT_EQ(rig.pc.in(port)&1, first);
  }
}

TEST(PcPorts, SpeakerSoundsTheTimerDivisorWhileGateAndDataAreOn) {
  Rig rig;
  const auto divisor = [&](int value) {
    rig.pc.out(0x43, 0xB6);
    rig.pc.out(0x42, static_cast<std::uint8_t>(value & 0xFF));
    rig.pc.out(0x42, static_cast<std::uint8_t>(value >> 8));
  };
  divisor(1000);
  rig.pc.out(0x61, rig.pc.in(0x61) | 3);
  rig.pc.busy_wait(50);
  divisor(2000);                          // a new pitch while sounding is reported at once
  rig.pc.out(0x61, rig.pc.in(0x61) | 3);  // no change: not reported again
  rig.pc.busy_wait(10);
  rig.pc.out(0x61, rig.pc.in(0x61) & 0xFC);
  rig.pc.out(0x61, 0x01);  // the gate alone makes no sound
  EXPECT_EQ(rig.pc.in(0x61), 0x01);
  const std::vector<ToneEvent> expected = {{0, 1193.182}, {50, 596.591}, {60, 0}};
  ASSERT_EQ(rig.host.tones().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rig.host.tones()[i].at_ms, expected[i].at_ms);
    EXPECT_NEAR(rig.host.tones()[i].freq_hz, expected[i].freq_hz, 0.001);
  }
}

TEST(PcVideo, SetModeClearsHomesAndWritesTheColumns) {
  Rig rig;
  rig.pc.console_write("\x1b[0;7;37m\x1b[5;5Hhello");
  Regs r = call(0x0001);
  rig.pc.int10(r);
  const ScreenImage screen = rig.pc.screen();
  EXPECT_EQ(screen.cols, 40);
  EXPECT_EQ(screen.text(), std::string(24, '\n'));
  EXPECT_EQ(screen.at(4, 4), (Cell{' ', 7}));
  EXPECT_EQ(screen.cursor_row, 0);
  EXPECT_EQ(screen.cursor_col, 0);
  EXPECT_EQ(rig.pc.peek(0x40, 0x4A), 40);
  EXPECT_EQ(rig.pc.peek(0x40, 0x49), 1);
}

TEST(PcVideo, CursorShapeBorderAndTeletype) {
  Rig rig;
  Regs hide = call(0x0100, 0, 0x2000);
  rig.pc.int10(hide);
  EXPECT_FALSE(rig.pc.screen().cursor_visible);
  Regs show = call(0x0100, 0, 0x0607);
  rig.pc.int10(show);
  EXPECT_TRUE(rig.pc.screen().cursor_visible);
  Regs read = call(0x0300);
  rig.pc.int10(read);
  EXPECT_EQ(read.cx, 0x0607);

  Regs border = call(0x0B00, 0x0001);
  rig.pc.int10(border);
  EXPECT_EQ(rig.pc.screen().border, 1);
  Regs other = call(0x0B00, 0x0102);  // BH 1 selects the palette, not the border
  rig.pc.int10(other);
  EXPECT_EQ(rig.pc.screen().border, 1);

  Regs attr = call(0x0900 | ' ', 0x0070, 3);
  rig.pc.int10(attr);
  for (char c : std::string("ab\b\aB\r\nz")) {
    Regs tty = call(0x0E00 | static_cast<std::uint8_t>(c));
    rig.pc.int10(tty);
  }
  const ScreenImage screen = rig.pc.screen();
  EXPECT_EQ(screen.row_text(0).substr(0, 3), "aB ");
  EXPECT_EQ(screen.at(0, 1).attr, 0x70);  // teletype keeps the cell's attribute
  EXPECT_EQ(screen.row_text(1).substr(0, 2), "z ");
  EXPECT_EQ(rig.host.bells(), 1);
}

TEST(PcVideo, Int49AttributeCodes) {
  struct Case {
    std::uint8_t code, attr;
  };
  // Colour in bits 0-2 (bit 3 only marks the code), 16 reverse video, 64 blinking; the colour
  // numbers are the service's own: 5 cyan (PC 3), 4 green (PC 2), 2 red (PC 4).
  const Case cases[] = {{8 + 7, 0x07},  {8 + 6, 0x06},  {24 + 7, 0x70}, {24 + 5, 0x30},
                        {72 + 7, 0x87}, {88 + 7, 0xF0}, {8 + 0, 0x00},  {8 + 4, 0x02},
                        {8 + 2, 0x04},  {8 + 5, 0x03}};
  Rig rig;
  for (const Case& c : cases) {
    Regs at = call(0x0200, 0, 0, 0x0A04);  // DL row 4, DH column 10
    rig.pc.int49(at);
    Regs write = call(0x0900 | 'k', c.code, 1);
    rig.pc.int49(write);
    EXPECT_EQ(rig.pc.screen().at(4, 10), (Cell{'k', c.attr})) << int(c.code);
  }
  Regs read = call(0x0300);
  rig.pc.int49(read);
  EXPECT_EQ(read.dl(), 4);  // the cursor did not move
  EXPECT_EQ(read.dh(), 10);

  Regs shape = call(0x0100, 0, 0x2000);
  rig.pc.int49(shape);
  EXPECT_FALSE(rig.pc.screen().cursor_visible);
  Regs clear = call(0x1300);
  rig.pc.int49(clear);
  EXPECT_EQ(rig.pc.screen().at(4, 10), (Cell{' ', 7}));
  EXPECT_EQ(rig.pc.screen().cursor_row, 0);
}

TEST(PcDos, CharacterOutputGoesThroughTheConsoleDriver) {
  Rig rig;
  for (char c : std::string("\x1b[3;4Hok\a")) {
    Regs r = call(0x0200, 0, 0, static_cast<std::uint8_t>(c));
    rig.pc.int21(r);
  }
  EXPECT_EQ(rig.pc.screen().row_text(2).substr(0, 6), "   ok ");
  EXPECT_EQ(rig.host.bells(), 1);
  EXPECT_EQ(rig.host.console(), "\x1b[3;4Hok\a");
}

TEST(PcDos, VersionQuery) {
  MachineSettings s;
  s.dos_major = 3;
  s.dos_minor = 30;
  s.oem = 255;
  Rig rig(s);
  Regs r = call(0x3000, 0xAAAA);
  rig.pc.int21(r);
  EXPECT_EQ(r.al(), 3);
  EXPECT_EQ(r.ah(), 30);
  EXPECT_EQ(r.bh(), 255);

  s.dos_major = 1;
  s.dos_minor = 25;
  Rig old(s);
  Regs q = call(0x3000, 0xAAAA);
  old.pc.int21(q);
  EXPECT_EQ(q.al(), 0);  // no version service
  EXPECT_EQ(q.bh(), 0xAA);
}

TEST(PcTime, PollsWaitsAndShowsOnlyAChangedScreen) {
  Rig rig;
  rig.host.key_at(12, "a");
  EXPECT_EQ(rig.pc.poll_key(), "");
  EXPECT_EQ(rig.host.shows(), 1);  // the first screen
  EXPECT_EQ(rig.pc.now_ms(), 5);
  EXPECT_EQ(rig.pc.poll_key(), "");
  EXPECT_EQ(rig.pc.poll_key(), "");
  EXPECT_EQ(rig.pc.now_ms(), 15);
  EXPECT_EQ(rig.host.shows(), 1);  // nothing changed since
  EXPECT_EQ(rig.pc.poll_key(), "a");
  EXPECT_EQ(rig.pc.now_ms(), 15);  // a poll that finds a key costs nothing

  rig.pc.console_write("x");
  rig.host.key_at(500, "b");
  rig.pc.wait_for_key();
  EXPECT_EQ(rig.host.shows(), 2);
  EXPECT_EQ(rig.host.shown().at(0, 0).ch, 'x');
  EXPECT_EQ(rig.pc.now_ms(), 500);
  rig.pc.wait_for_key();  // a key is pending: no wait
  EXPECT_EQ(rig.pc.now_ms(), 500);
  EXPECT_EQ(rig.pc.poll_key(), "b");
  rig.pc.busy_wait(1000);
  EXPECT_EQ(rig.pc.now_ms(), 1500);
  EXPECT_THROW(rig.pc.wait_for_key(), ScriptEnded);
}

TEST(PcTime, PollingUntilAKeyMatchesThatManyEmptyPolls) {
  struct Case {
    std::int64_t key_ms;  // when the key arrives
    std::int64_t most;
    std::int64_t made;  // the polls made
  };
  const Case cases[] = {
      {12, 10, 3},  // arrives during the third poll: the fourth would find it
      {10, 10, 2},  // arrives as the second poll ends
      {0, 10, 1},   // already typed: a poll is needed to see it
      {12, 2, 2},   // still on its way when the polls run out
      {1000, 4, 4}, {12, 0, 0},
  };
  for (const Case& c : cases) {
    Rig one_wait, single_polls;
    one_wait.host.key_at(c.key_ms, "a");
    single_polls.host.key_at(c.key_ms, "a");
    one_wait.pc.console_write("x");
    EXPECT_EQ(one_wait.pc.empty_polls_until_key(c.most), c.made) << c.key_ms << " " << c.most;
    EXPECT_EQ(one_wait.host.shows(), c.most > 0 ? 1 : 0);  // the changed screen, before waiting
    std::int64_t made = 0;
    std::string key;
    while (made < c.most && (key = single_polls.pc.poll_key()).empty()) ++made;
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(one_wait.pc.now_ms(), single_polls.pc.now_ms()) << c.key_ms << " " << c.most;
    if (!key.empty()) {
      EXPECT_EQ(one_wait.pc.poll_key(), key);  // left in the buffer
    }
  }
  Rig pending;
  pending.host.key_at(0, "b");
  pending.pc.poll_key();
  EXPECT_EQ(pending.pc.empty_polls_until_key(5), 0);
  EXPECT_EQ(pending.pc.now_ms(), 5);
}

}  // namespace
}  // namespace kw::platform
