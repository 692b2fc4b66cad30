#include "formats/cp437_text.h"

#include "platform/screen_image.h"

namespace kw::formats {

std::optional<std::vector<char32_t>> utf8_code_points(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = lead < 0x80                   ? 0
                        : lead >= 0xC2 && lead < 0xE0 ? 1
                        : lead >= 0xE0 && lead < 0xF0 ? 2
                        : lead >= 0xF0 && lead < 0xF5 ? 3
                                                      : 4;
    if (extra == 4 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) return std::nullopt;
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      point = point << 6 | (next & 0x3F);
    }
    points.push_back(point);
    i += extra + 1;
  }
  return points;
}

std::optional<std::string> utf8_to_cp437(std::string_view text, std::string& bad) {
  auto points = utf8_code_points(text);
  if (!points) {
    bad = "a byte that is not UTF-8";
    return std::nullopt;
  }
  std::string out;
  std::size_t at = 0;  // where the character being converted starts in `text`
  for (char32_t point : *points) {
    std::size_t length = point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
    int code = point < 0x80 ? static_cast<int>(point) : platform::unicode_to_cp437(point);
    if (code < 0) {
      bad = "\"" + std::string(text.substr(at, length)) + "\"";
      return std::nullopt;
    }
    out += static_cast<char>(code);
    at += length;
  }
  return out;
}

}  // namespace kw::formats
