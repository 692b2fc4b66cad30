#include "platform/terminal/key_decoder.h"

#include <curses.h>

#include <array>
#include <utility>

#include "platform/screen_image.h"

namespace kw::platform {
namespace {

using Kind = DecodedInput::Kind;

/// The PC scan codes of the function keys that the terminal reports as KEY_ constants.
constexpr std::array<std::pair<int, std::uint8_t>, 11> kScanCodes = {{
    {KEY_UP, 72},
    {KEY_DOWN, 80},
    {KEY_LEFT, 75},
    {KEY_RIGHT, 77},
    {KEY_HOME, 71},
    {KEY_END, 79},
    {KEY_PPAGE, 73},
    {KEY_NPAGE, 81},
    {KEY_IC, 82},
    {KEY_DC, 83},
    {KEY_BTAB, 15},  // Shift+Tab
}};
constexpr std::uint8_t kF1Scan = 59;  // F1..F10 are 59..68

constexpr std::uint32_t kCtrlC = 3;
constexpr std::uint32_t kDel = 127;

DecodedInput key(std::string text) {
  return {Kind::kKey, std::move(text)};
}
DecodedInput extended(std::uint8_t scan) {
  return key(std::string{'\0', char(scan)});
}

DecodedInput decode_function_key(int code) {
  if (code == KEY_RESIZE) return {Kind::kResize, {}};
  if (code == KEY_BACKSPACE) return key("\b");
  if (code == KEY_ENTER) return key("\r");
  if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(kF1Scan + (code - KEY_F(1)));
  for (const auto& [curses_code, scan] : kScanCodes) {
    if (curses_code == code) return extended(scan);
  }
  return {};
}

DecodedInput decode_character(std::uint32_t code) {
  if (code == kCtrlC) return {Kind::kInterrupt, {}};
  // Terminals send Backspace as DEL or Ctrl+H, Enter as CR or (translated) LF.
  if (code == kDel || code == '\b') return key("\b");
  if (code == '\n' || code == '\r') return key("\r");
  if (code == 0) return {};  // Ctrl+Space: no character of the PC
  if (code < 0x80) return key(std::string(1, char(code)));
  const int cp437 = unicode_to_cp437(char32_t(code));
  if (cp437 <= 0) return {};
  return key(std::string(1, char(cp437)));
}

}  // namespace

DecodedInput decode_input(bool function_key, std::uint32_t code) {
  return function_key ? decode_function_key(int(code)) : decode_character(code);
}

}  // namespace kw::platform
