/*
 * Copies the text byte by byte, replacing control codes with four-character escapes.
 */
#include "platform/printable.h"

namespace kw::platform {

std::string printable(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // Where char is signed, bytes above 127 would otherwise compare below 32.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      out += {'\\', 'x', kDigits[code >> 4], kDigits[code & 15]};
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace kw::platform
