// The keyboard guide as the terminal host draws it in a pseudo-terminal: below the screen where
// there is room, a few bytes a key, gone when the terminal shrinks and back when it grows.

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/terminal/terminal_host.h"
#include "tests/testkit/pty_rig.h"

namespace kw::platform {
namespace {

using std::chrono::milliseconds;
using Reporter = PtyRig::Reporter;

const std::string kLine = "the quick brown fox jumps over the lazy dog";

/// A keyboard of the letters in their US rows, each letter's finger by its column, and the
/// space bar.
GuideKeyboard letter_keyboard() {
  GuideKeyboard keyboard;
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kFingers[] = {0, 1, 2, 3, 3, 5, 5, 6, 7, 8};
  for (int r = 0; r < 3; ++r) {
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const char32_t ch = char32_t(rows[r][i]);
      keyboard.lights[ch] = {int(keyboard.keys.size())};
      keyboard.keys.push_back({r + 1, 7 + r + 4 * int(i), {char32_t(ch - 32)}, kFingers[i]});
    }
  }
  keyboard.space_bar = int(keyboard.keys.size());
  keyboard.keys.push_back({4, 14, std::u32string(25, U' '), 4});
  return keyboard;
}

/// A screen of blanks with `kLine` on row 3 and the cursor on its character `col`.
ScreenImage race_screen(int col) {
  ScreenImage image;
  image.cells.assign(ScreenImage::kRows * image.cols, Cell{});
  for (std::size_t i = 0; i < kLine.size(); ++i) {
    image.cells[3 * 80 + 20 + i].ch = std::uint8_t(kLine[i]);
  }
  image.cursor_row = 3;
  image.cursor_col = 20 + col;
  return image;
}

/// The size of what the host wrote, once it has stopped growing.
std::size_t settled(PtyRig& rig) {
  std::size_t size = rig.output().size();
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(milliseconds(20));
    const std::size_t now = rig.output().size();
    if (now == size && i > 0) return size;
    size = now;
  }
  return size;
}

/// A host with the guide that shows the race screen with the cursor one character further at
/// each key typed, reporting each step once its bytes are written.
PtyRig race_rig(int rows) {
  PtyRig::Options options;
  options.rows = rows;
  options.env = {{"LANG", "C.UTF-8"}, {"LC_ALL", ""}, {"LC_CTYPE", ""}};
  return PtyRig(options, [](TerminalHost& host, const Reporter& report) {
    Keyboard keys;
    host.show_guide(letter_keyboard());
    for (int col = 0; col <= int(kLine.size()); ++col) {
      host.show(race_screen(col));
      host.pass(5, keys);  // drawn before the sleep
      tcdrain(STDOUT_FILENO);
      report.line("step " + std::to_string(col));
      host.wait_for_key(keys);
      keys.pop();
    }
  });
}

TEST(KeyboardGuideHost, AKeyCostsFewBytesAndTheNextOneLights) {
  PtyRig rig = race_rig(33);
  ASSERT_EQ(rig.report(), "step 0");
  std::size_t before = settled(rig);
  const std::string first = rig.output();
  // The guide stands below the screen (its letters on rows 28 to 30 of the terminal, from 1);
  // the key of "t", due first, is lit in the colour of the left index finger (cyan).
  EXPECT_NE(first.find("\x1b[28;16H\u2595Q"), std::string::npos) << first;
  EXPECT_NE(first.find("\u2595\x1b[46mT"), std::string::npos) << first;
  std::vector<std::size_t> bytes;
  for (std::size_t col = 1; col <= kLine.size(); ++col) {
    rig.type("x");
    ASSERT_EQ(rig.report(), "step " + std::to_string(col));
    const std::size_t after = settled(rig);
    const std::string step = rig.output().substr(before, after - before);
    bytes.push_back(after - before);
    if (col == 1) {  // "t" goes dark, "h" lights (the right index finger's cyan too)
      EXPECT_NE(step.find("T"), std::string::npos) << step;
      EXPECT_NE(step.find("\x1b[46mH"), std::string::npos) << step;
    }
    before = after;
  }
  std::sort(bytes.begin(), bytes.end());
  const std::size_t median = bytes[bytes.size() / 2];
  EXPECT_LT(median, 40u) << "the most: " << bytes.back();
}

TEST(KeyboardGuideHost, GoesWhenTheTerminalShrinksAndComesBackWhenItGrows) {
  PtyRig rig = race_rig(33);
  ASSERT_EQ(rig.report(), "step 0");
  const std::size_t drawn = settled(rig);
  EXPECT_NE(rig.output().find("\u2595Q\u258F"), std::string::npos);
  rig.resize(25, 80);
  rig.type("x");
  ASSERT_EQ(rig.report(), "step 1");
  const std::size_t shrunk = settled(rig);
  const std::string after_shrink = rig.output().substr(drawn, shrunk - drawn);
  // Cleared and drawn anew at 80 by 25: the screen from the top, and no key of the guide.
  EXPECT_NE(after_shrink.find("\x1b[H\x1b[2J"), std::string::npos) << after_shrink;
  EXPECT_EQ(after_shrink.find("\u2595"), std::string::npos) << after_shrink;
  EXPECT_NE(after_shrink.find("the quick"), std::string::npos);
  rig.resize(40, 80);
  rig.type("x");
  ASSERT_EQ(rig.report(), "step 2");
  const std::size_t grown_size = settled(rig);
  const std::string grown = rig.output().substr(shrunk, grown_size - shrunk);
  EXPECT_NE(grown.find("\u2595Q\u258F"), std::string::npos) << grown;
  EXPECT_NE(grown.find("\x1b[42mE"), std::string::npos) << grown;  // "e" of "the" is due
}

}  // namespace
}  // namespace kw::platform
