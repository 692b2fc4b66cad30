#include "hub/page_layout.h"

#include <algorithm>

#include "platform/screen_image.h"
#include "platform/translation.h"

namespace kw::hub {
namespace {

// A letter of code page 437: an ASCII one, or one of the accented letters from 128 to 165.
bool is_letter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 128 && u <= 165);
}

// The text without its blanks around it, quoted, in UTF-8.
std::string quoted(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  std::string out = "\"";
  for (char c : text.substr(first, last - first + 1))
    out += platform::cp437_to_utf8(static_cast<std::uint8_t>(c));
  return out + "\"";
}

}  // namespace

std::string PageLayout::place(int row, int col, std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  std::erase_if(placed_, [&](const Placed& p) { return p.row == row && p.col == col; });
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(' ');
  Placed here{row,
              col,
              col + static_cast<int>(first),
              col + static_cast<int>(last),
              std::any_of(text.begin(), text.end(), is_letter),
              std::string(text)};
  std::string fault;
  if (here.last > kPageColumns) {
    // TRANSLATORS: a text of a page that is too long for its row: shorten the translation.
    fault = platform::printed(_("%s runs off row %d"), quoted(text).c_str(), row);
  } else {
    for (const Placed& p : placed_) {
      if (p.row == row && (p.words || here.words) && p.first <= here.last + 1 &&
          here.first <= p.last + 1) {
        // TRANSLATORS: two texts of a page that meet on one row: shorten the first or both.
        fault = platform::printed(_("%s touches %s on row %d"), quoted(text).c_str(),
                                  quoted(p.text).c_str(), row);
        break;
      }
    }
  }
  placed_.push_back(std::move(here));
  return fault;
}

}  // namespace kw::hub
