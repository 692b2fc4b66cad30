#include "platform/terminal/key_decoder.h"

#include "platform/screen_image.h"

namespace kw::platform {
namespace {

using Kind = DecodedInput::Kind;

constexpr char kEsc = '\x1B';
constexpr unsigned char kCtrlC = 3;
constexpr unsigned char kDel = 127;

DecodedInput key(std::string text) {
  return {Kind::kKey, std::move(text)};
}

/// The character of a single byte below 128.
DecodedInput decode_byte(unsigned char byte) {
  if (byte == kCtrlC) return {Kind::kInterrupt, {}};
  // Terminals send Backspace as DEL or Ctrl+H, Enter as CR or LF.
  if (byte == kDel || byte == '\b') return key("\b");
  if (byte == '\n' || byte == '\r') return key("\r");
  if (byte == 0) return {};  // Ctrl+Space: no character of the PC
  return key(std::string(1, char(byte)));
}

/// The length of the UTF-8 sequence that `lead` starts, or 0 when it starts none.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

}  // namespace

std::size_t KeyDecoder::decode(std::string_view bytes, bool complete, DecodedInput& input) const {
  input = {};
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (bytes[0] == kEsc) {
    std::size_t longest = 0;
    bool longer_possible = false;
    for (const KeySequence& k : keys_) {
      if (bytes.starts_with(k.bytes) && k.bytes.size() > longest) {
        longest = k.bytes.size();
        input = key(std::string{'\0', char(k.scan)});
      } else if (k.bytes.size() > bytes.size() && std::string_view(k.bytes).starts_with(bytes)) {
        longer_possible = true;
      }
    }
    if (longest > 0) return longest;
    if (longer_possible && !complete) return 0;
    input = key(std::string(1, kEsc));  // Esc alone, or Esc and bytes of no known key
    return 1;
  }
  if (lead < 0x80) {
    input = decode_byte(lead);
    return 1;
  }
  const std::size_t length = utf8_length(lead);
  if (length == 0) return 1;  // not a character: nothing
  if (bytes.size() < length) return complete ? 1 : 0;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return 1;
    code = code << 6 | (next & 0x3F);
  }
  const int cp437 = unicode_to_cp437(code);
  if (cp437 > 0) input = key(std::string(1, char(cp437)));
  return length;
}

}  // namespace kw::platform
