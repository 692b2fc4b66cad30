#pragma once
// The keyboard guide that the terminal host draws below the emulated screen, where the terminal
// has rows to spare: the learner's keyboard, with the key that the character under the cursor
// needs lit in the colour of its finger (and Shift, AltGr or a dead key with it). The character
// is read from the screen, so the programs know nothing of the guide.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/screen_image.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/terminal_caps.h"

namespace kw::platform {

/// One key of the guide's picture: where it stands (row 0..4 of the keyboard, the column of
/// its first cell), its label and the finger that takes it (0 left little .. 4 thumbs .. 8 right
/// little).
struct GuideKey {
  int row = 0;
  int col = 0;
  std::u32string label;
  int finger = 0;
  bool operator==(const GuideKey&) const = default;
};

/// The picture of a keyboard and, for each character it types, the keys to light (indexes into
/// `keys`: the key, and Shift, AltGr or the dead key it needs).
struct GuideKeyboard {
  std::vector<GuideKey> keys;
  std::map<char32_t, std::vector<int>> lights;
  int space_bar = -1;  ///< the index of the space bar
};

class KeyboardGuide {
 public:
  /// Rows the guide takes below the screen: a blank one, the five rows of keys and two blank.
  static constexpr int kRows = 8;
  /// Columns the picture takes.
  static constexpr int kCols = 62;

  /// Draws `keyboard` with the sequences of `caps` (the lit key in its finger's colour, or
  /// inverse without colours) in `charset` (keycaps of ASCII brackets where it is not UTF-8).
  KeyboardGuide(GuideKeyboard keyboard, TerminalCaps caps, const Charset& charset);

  /// The keys that the screen `image` asks to light: those of the character under a visible
  /// cursor; on a blank between two words the space bar; nothing at a line's end or on a
  /// prompt (a blank with nothing after it on the row).
  std::set<int> wanted(const ScreenImage& image) const;

  /// The bytes that bring the guide, whose first row is terminal row `top` and whose picture
  /// starts at column `left`, to what `image` asks for: everything when `full` (the terminal
  /// was cleared), else only the keys whose light changes. The cursor is then left at `row()`,
  /// `col()`, in the looks of the last key drawn.
  std::string paint(const ScreenImage& image, int top, int left, bool full);
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  void draw_key(std::string& out, int index, bool lit, bool frame);
  bool can_erase() const;
  void move_to(std::string& out, int row, int col);
  void set_look(std::string& out, std::optional<int> finger);

  GuideKeyboard keyboard_;
  TerminalCaps caps_;
  Charset charset_;
  std::set<int> lit_;
  int top_ = 0, left_ = 0;
  int row_ = -1, col_ = -1;  ///< the terminal's cursor while painting; -1 when not known
  std::optional<std::optional<int>> look_;  ///< the look in force: plain, or a finger's light
};

}  // namespace kw::platform
