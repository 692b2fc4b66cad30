#include "platform/terminal/key_decoder.h"

#include <array>
#include <optional>

#include "platform/screen_image.h"

namespace kw::platform {
namespace {

using Kind = DecodedInput::Kind;

constexpr char kEsc = '\x1B';
constexpr unsigned char kCtrlC = 3;
constexpr unsigned char kCtrlZ = 26;
constexpr unsigned char kDel = 127;

DecodedInput key(std::string text) {
  return {Kind::kKey, std::move(text)};
}
DecodedInput extended(std::uint8_t scan) {
  return key(std::string{'\0', char(scan)});
}

/// The character of a single byte below 128.
DecodedInput decode_byte(unsigned char byte) {
  if (byte == kCtrlC) return {Kind::kInterrupt, {}};
  if (byte == kCtrlZ) return {Kind::kSuspend, {}};
  // Terminals send Backspace as DEL or Ctrl+H, Enter as CR or LF.
  if (byte == kDel || byte == '\b') return key("\b");
  if (byte == '\n' || byte == '\r') return key("\r");
  if (byte == 0) return {};  // Ctrl+Space: no character of the PC
  return key(std::string(1, char(byte)));
}

/// A key of the PC with its scan codes alone, with Shift, with Ctrl and with Alt (0: the PC
/// has no such key; it then gives the key's own code).
struct ModifiedScans {
  std::uint8_t plain, shift, ctrl, alt;
};
constexpr std::array<ModifiedScans, 22> kModified = {{
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 0, 119, 151},  {72, 0, 141, 152},  {73, 0, 132, 153},    {75, 0, 115, 155},
    {77, 0, 116, 157},  {79, 0, 117, 159},  {80, 0, 145, 160},    {81, 0, 118, 161},
    {82, 0, 146, 162},  {83, 0, 147, 163},
}};

/// The scan code of `plain` with the modifiers of an xterm modifier parameter (1 + Shift 1,
/// Alt 2, Ctrl 4, Meta 8): Alt before Ctrl before Shift, as the PC's keyboard gives only one.
std::uint8_t with_modifiers(std::uint8_t plain, int modifiers) {
  const int bits = modifiers - 1;
  for (const ModifiedScans& k : kModified) {
    if (k.plain != plain) continue;
    std::uint8_t scan = 0;
    if ((bits & 2) != 0 || (bits & 8) != 0) {
      scan = k.alt;
    } else if ((bits & 4) != 0) {
      scan = k.ctrl;
    } else if ((bits & 1) != 0) {
      scan = k.shift;
    }
    return scan != 0 ? scan : plain;
  }
  return plain;
}

/// The scan code of Alt with a letter or digit key, as the PC gives it, or 0.
std::uint8_t alt_scan(char c) {
  // The letter keys in the order of their scan codes, from Q at 16 (gaps hold other keys).
  constexpr std::string_view kLetterRows("qwertyuiop....asdfghjkl.....zxcvbnm");
  if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') return std::uint8_t(16 + kLetterRows.find(c));
  if (c >= '1' && c <= '9') return std::uint8_t(120 + (c - '1'));
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return 0;
}

/// A control sequence or SS3 sequence taken apart: ESC, an introducer, parameter bytes,
/// intermediate bytes and a final byte.
struct Sequence {
  std::size_t length = 0;  ///< 0 while the final byte has not arrived
  bool malformed = false;  ///< a byte that belongs in no sequence came first: `length` ends there
  std::string_view params;
  char final = 0;
};

Sequence parse_sequence(std::string_view bytes) {
  Sequence s;
  std::size_t i = 2;
  const bool ss3 = bytes[1] == 'O';
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;  // parameters
  s.params = bytes.substr(2, i - 2);
  if (!ss3) {
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;  // intermediates
  }
  if (i == bytes.size()) return s;
  if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) {
    s.final = bytes[i];
    s.length = i + 1;
  } else {
    s.malformed = true;
    s.length = i;
  }
  return s;
}

/// The numbers of a parameter text such as "1;5" (at most two; others make it unknown).
bool parse_params(std::string_view text, int& first, int& second) {
  first = second = -1;
  int* target = &first;
  for (char c : text) {
    if (c == ';') {
      if (target == &second) return false;
      target = &second;
      continue;
    }
    if (c < '0' || c > '9') return false;
    *target = (*target < 0 ? 0 : *target * 10) + (c - '0');
    if (*target > 999) return false;
  }
  return true;
}

/// The scan code of the key that sends exactly `bytes`, or nothing.
std::optional<std::uint8_t> scan_of(const std::vector<KeySequence>& keys, std::string_view bytes) {
  for (const KeySequence& k : keys) {
    if (k.bytes == bytes) return k.scan;
  }
  return std::nullopt;
}

/// The key of a control sequence `s` at the front of `bytes` (a key with modifiers, or one of
/// the terminal's keys in a form its description does not name), or nothing.
DecodedInput modified_key(const std::vector<KeySequence>& keys, std::string_view bytes,
                          const Sequence& s) {
  int first = 0, second = 0;
  if (!parse_params(s.params, first, second)) return {};
  const bool ss3 = bytes[1] == 'O';
  // xterm's forms: CSI 1 ; m X and SS3 m X for the keys ending in a letter, CSI n ; m ~ for
  // the others. The key without modifiers is looked up among the terminal's own sequences.
  std::string plain;
  int modifiers = 1;
  if (s.final == '~' && !ss3) {
    if (first < 0) return {};
    plain = "\x1b[" + std::to_string(first) + "~";
    modifiers = second < 0 ? 1 : second;
  } else {
    modifiers = second >= 0 ? second : (first >= 0 && ss3 ? first : 1);
    if (!ss3 && second < 0 && first > 1) return {};
    plain = std::string("\x1b[") + s.final;
  }
  std::optional<std::uint8_t> scan = scan_of(keys, plain);
  if (!scan && s.final != '~') scan = scan_of(keys, std::string("\x1bO") + s.final);
  if (!scan) return {};
  return extended(with_modifiers(*scan, modifiers));
}

}  // namespace

std::size_t KeyDecoder::decode(std::string_view bytes, bool complete, DecodedInput& input) const {
  input = {};
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (bytes[0] == kEsc) return decode_escape(bytes, complete, input);
  if (lead < 0x80) {
    input = decode_byte(lead);
    return 1;
  }
  // A character of the locale's set: its code page 437 code, when it has one.
  std::optional<char32_t> code;
  const std::size_t length = charset_.decode(bytes, complete, code);
  if (code && *code >= 0x80) {
    const int cp437 = unicode_to_cp437(*code);
    if (cp437 > 0) input = key(std::string(1, char(cp437)));
  }
  return length;
}

std::size_t KeyDecoder::decode_escape(std::string_view bytes, bool complete,
                                      DecodedInput& input) const {
  // The terminal's own key strings first: some are not shaped as control sequences.
  std::size_t longest = 0;
  bool longer_possible = false;
  for (const KeySequence& k : keys_) {
    if (bytes.starts_with(k.bytes) && k.bytes.size() > longest) {
      longest = k.bytes.size();
      input = extended(k.scan);
    } else if (k.bytes.size() > bytes.size() && std::string_view(k.bytes).starts_with(bytes)) {
      longer_possible = true;
    }
  }
  if (longest > 0) return longest;
  if (longer_possible && !complete) return 0;
  input = {};
  if (bytes.size() == 1) {
    if (!complete) return 0;
    input = key(std::string(1, kEsc));  // Esc alone
    return 1;
  }
  const char second = bytes[1];
  if (second == '[' || second == 'O') {
    const Sequence s = parse_sequence(bytes);
    if (s.length == 0) return complete ? bytes.size() : 0;    // cut short: dropped whole
    if (!s.malformed) input = modified_key(keys_, bytes, s);  // unknown sequences are nothing
    return s.length;
  }
  if (second >= 0x20 && second < 0x7F) {
    // Esc with a character at once: Alt with that key.
    const std::uint8_t scan = alt_scan(second);
    if (scan != 0) input = extended(scan);
    return 2;
  }
  input = key(std::string(1, kEsc));  // Esc, then a control key or a character of its own
  return 1;
}

}  // namespace kw::platform
