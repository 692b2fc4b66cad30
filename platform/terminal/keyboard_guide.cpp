#include "platform/terminal/keyboard_guide.h"

#include <algorithm>
#include <array>

namespace kw::platform {
namespace {

/// The terminal colour of each finger's light, the same on both hands: little red, ring
/// yellow, middle green, index cyan, the thumbs magenta.
constexpr std::array<int, 9> kFingerColours = {1, 3, 2, 6, 5, 6, 2, 3, 1};

bool blank_code(std::uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 0xFF;
}

/// The Unicode character a code page 437 code shows.
std::optional<char32_t> character_of(std::uint8_t code) {
  const std::string bytes = cp437_to_utf8(code);
  std::optional<char32_t> ch;
  Charset().decode(bytes, true, ch);
  return ch;
}

}  // namespace

KeyboardGuide::KeyboardGuide(GuideKeyboard keyboard, TerminalCaps caps, const Charset& charset)
    : keyboard_(std::move(keyboard)), caps_(std::move(caps)), charset_(charset) {}

std::set<int> KeyboardGuide::wanted(const ScreenImage& image) const {
  const int row = image.cursor_row, col = image.cursor_col;
  if (!image.cursor_visible || row < 0 || row >= ScreenImage::kRows || col < 0 ||
      col >= image.cols) {
    return {};
  }
  const std::uint8_t code = image.at(row, col).ch;
  if (blank_code(code)) {
    // A blank is a space to type only between two words of the row.
    bool before = false, after = false;
    for (int c = 0; c < col; ++c) before = before || !blank_code(image.at(row, c).ch);
    for (int c = col + 1; c < image.cols; ++c) after = after || !blank_code(image.at(row, c).ch);
    if (!before || !after || keyboard_.space_bar < 0) return {};
    return {keyboard_.space_bar};
  }
  const std::optional<char32_t> ch = character_of(code);
  if (!ch) return {};
  const auto found = keyboard_.lights.find(*ch);
  if (found == keyboard_.lights.end()) return {};
  return {found->second.begin(), found->second.end()};
}

void KeyboardGuide::move_to(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  std::string best = TerminalCaps::format(caps_.cup, row, col);
  if (row == row_ && !caps_.hpa.empty()) {
    const std::string across = TerminalCaps::format(caps_.hpa, col);
    if (across.size() < best.size()) best = across;
  }
  out += best;
  row_ = row;
  col_ = col;
}

void KeyboardGuide::set_look(std::string& out, std::optional<int> finger) {
  if (look_.has_value() && *look_ == finger) return;
  // From a light back to plain, or from looks not known: plain first.
  if (!look_ || !finger || *look_) out += caps_.sgr0;
  if (finger) {
    if (caps_.bg.empty()) {
      out += caps_.reverse;
    } else {
      out += caps_.bg[std::size_t(kFingerColours[std::size_t(*finger)]) % caps_.bg.size()];
    }
  }
  look_ = finger;
}

bool KeyboardGuide::can_erase() const {
  // An erase shows the colour of a light only where the terminal erases in the background in
  // force; inverse does not show in erased cells.
  return !caps_.ech.empty() && caps_.bce && !caps_.bg.empty();
}

void KeyboardGuide::draw_key(std::string& out, int index, bool lit, bool frame) {
  const GuideKey& key = keyboard_.keys[std::size_t(index)];
  const int row = top_ + 1 + key.row;
  const int col = left_ + key.col;
  if (frame) {
    set_look(out, std::nullopt);
    move_to(out, row, col - 1);
    out += charset_.utf8() ? "\u2595" : "[";
    ++col_;
  } else {
    move_to(out, row, col);
  }
  set_look(out, lit ? std::optional<int>(key.finger) : std::nullopt);
  const int width = int(key.label.size());
  if (key.label == std::u32string(key.label.size(), U' ') && width > 1 && can_erase()) {
    // A bar of blanks (the space bar) is erased in the colour in force, not written: the
    // cursor stays where it is.
    out += TerminalCaps::format(caps_.ech, width);
  } else {
    for (const char32_t ch : key.label) {
      const std::string bytes = charset_.encode(ch);
      out += bytes.empty() ? "?" : bytes;
    }
    col_ += width;
  }
  if (frame) {
    set_look(out, std::nullopt);
    move_to(out, row, col + width);
    out += charset_.utf8() ? "\u258F" : "]";
    ++col_;
  }
}

std::string KeyboardGuide::paint(const ScreenImage& image, int top, int left, bool full) {
  std::string out;
  const std::set<int> lit = wanted(image);
  if (!full && lit == lit_) return out;
  top_ = top;
  left_ = left;
  row_ = col_ = -1;
  look_.reset();
  if (full) {
    // The rows are given the terminal's own blanks, then every key is drawn.
    set_look(out, std::nullopt);
    for (int row = 0; row < kRows; ++row) {
      move_to(out, top_ + row, 0);
      out += caps_.el;
    }
    for (int i = 0; i < int(keyboard_.keys.size()); ++i) draw_key(out, i, lit.contains(i), true);
  } else {
    for (const int i : lit_) {
      if (!lit.contains(i)) draw_key(out, i, false, false);
    }
    for (const int i : lit) {
      if (!lit_.contains(i)) draw_key(out, i, true, false);
    }
  }
  lit_ = lit;
  return out;
}

}  // namespace kw::platform
