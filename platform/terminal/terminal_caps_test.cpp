#include "platform/terminal/terminal_caps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace kw::platform {
namespace {

/// The capabilities of `term` from the machine's terminfo database, read for a file that is
/// no terminal (the size is not needed), with NO_COLOR set to `no_color` (null: unset).
bool load(const char* term, TerminalCaps& caps, std::string& error,
          const char* no_color = nullptr) {
  setenv("TERM", term, 1);
  if (no_color) {
    setenv("NO_COLOR", no_color, 1);
  } else {
    unsetenv("NO_COLOR");
  }
  const int fd = open("/dev/null", O_WRONLY);
  const bool loaded = load_terminal_caps(fd, caps, error);
  close(fd);
  return loaded;
}

bool has_key(const TerminalCaps& caps, const std::string& bytes, std::uint8_t scan) {
  return std::find(caps.keys.begin(), caps.keys.end(), KeySequence{bytes, scan}) != caps.keys.end();
}

TEST(TerminalCaps, XtermDescriptionGivesTheStringsTheHostSends) {
  TerminalCaps caps;
  std::string error;
  ASSERT_TRUE(load("xterm-256color", caps, error)) << error;
  EXPECT_EQ(TerminalCaps::format(caps.cup, 2, 5), "\x1b[3;6H");  // rows and columns from 0
  EXPECT_EQ(TerminalCaps::format(caps.hpa, 9), "\x1b[10G");
  EXPECT_EQ(caps.cuf1, "\x1b[C");
  EXPECT_EQ(caps.el, "\x1b[K");
  EXPECT_EQ(TerminalCaps::format(caps.ech, 12), "\x1b[12X");
  EXPECT_TRUE(caps.bce);  // an erase takes the background colour in force
  ASSERT_EQ(caps.fg.size(), 16u);
  EXPECT_EQ(caps.fg[1], "\x1b[31m");
  EXPECT_EQ(caps.fg[12], "\x1b[94m");
  ASSERT_EQ(caps.bg.size(), 16u);
  EXPECT_EQ(caps.bg[4], "\x1b[44m");
  EXPECT_EQ(caps.bg[9], "\x1b[101m");
  EXPECT_TRUE(caps.bce);
  EXPECT_TRUE(caps.enter.starts_with("\x1b[?1049h")) << caps.enter;  // the alternate screen
  EXPECT_NE(caps.enter.find("\x1b[?7l"), std::string::npos);         // no wrap at the edge
  EXPECT_TRUE(caps.leave.ends_with("\x1b[?1049l\x1b[23;0;0t")) << caps.leave;  // its own again
  EXPECT_TRUE(has_key(caps, "\x1bOA", 72));                                    // Up in keypad mode
  EXPECT_TRUE(has_key(caps, "\x1b[A", 72));                                    // and in normal mode
  EXPECT_TRUE(has_key(caps, "\x1b[21~", 68));                                  // F10
  EXPECT_TRUE(has_key(caps, "\x1b[Z", 15));                                    // Shift+Tab
}

TEST(TerminalCaps, MotionsTheTerminalDriverWouldChangeAreLeftOut) {
  // xterm moves down with a line feed and to the row's start with a carriage return; a driver
  // that processes output may send them otherwise.
  struct Mode {
    tcflag_t output;
    const char* down;
    const char* row_start;
  };
  const Mode modes[] = {
      {OPOST | ONLCR, "", "\r"},    // a terminal's usual mode: a line feed goes out as CR LF
      {OPOST, "\n", "\r"},          // sent as they are
      {OPOST | OCRNL, "\n", ""},    // a carriage return goes out as a line feed
      {OPOST | ONOCR, "\n", ""},    // a carriage return may be dropped
      {ONLCR | OCRNL, "\n", "\r"},  // without processing the flags change nothing
  };
  setenv("TERM", "xterm-256color", 1);
  unsetenv("NO_COLOR");
  for (const Mode& mode : modes) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(terminal, &settings), 0);
    settings.c_oflag = mode.output;
    ASSERT_EQ(tcsetattr(terminal, TCSANOW, &settings), 0);
    TerminalCaps caps;
    std::string error;
    ASSERT_TRUE(load_terminal_caps(terminal, caps, error)) << error;
    EXPECT_EQ(caps.cud1, mode.down) << mode.output;
    EXPECT_EQ(caps.cr, mode.row_start) << mode.output;
    EXPECT_EQ(caps.cuu1, "\x1b[A");  // no byte a driver changes
    close(terminal);
    close(master);
  }
  TerminalCaps caps;
  std::string error;
  ASSERT_TRUE(load("xterm-256color", caps, error)) << error;  // not a terminal: sent as written
  EXPECT_EQ(caps.cud1, "\n");
  EXPECT_EQ(caps.cr, "\r");
}

TEST(TerminalCaps, ColourlessTerminalHasNoColourStrings) {
  TerminalCaps caps;
  std::string error;
  ASSERT_TRUE(load("vt100", caps, error)) << error;
  EXPECT_TRUE(caps.fg.empty());
  EXPECT_FALSE(caps.cup.empty());
  EXPECT_EQ(caps.el, "\x1b[K");  // without its padding
  EXPECT_FALSE(caps.bce);
}

TEST(TerminalCaps, NoColorAsksForNoColours) {
  const std::pair<const char*, bool> cases[] = {{"1", false}, {"", true}};
  for (const auto& [value, colours] : cases) {
    TerminalCaps caps;
    std::string error;
    ASSERT_TRUE(load("xterm-256color", caps, error, value)) << error;
    EXPECT_EQ(caps.fg.empty(), !colours) << "NO_COLOR=" << value;
    EXPECT_EQ(caps.bg.empty(), !colours) << "NO_COLOR=" << value;
  }
}

TEST(TerminalCaps, UnknownTerminalOrOneThatCannotPlaceTheCursorIsReported) {
  TerminalCaps caps;
  std::string error;
  EXPECT_FALSE(load("no-such-terminal-kw", caps, error));
  EXPECT_EQ(error, "cannot set up the terminal (TERM=no-such-terminal-kw)");
  EXPECT_FALSE(load("dumb", caps, error));
  EXPECT_EQ(error, "the terminal (TERM=dumb) cannot place the cursor");
}

}  // namespace
}  // namespace kw::platform
