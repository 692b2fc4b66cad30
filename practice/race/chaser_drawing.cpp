/*
 * Prints the chaser's three lines in two colours and adds up the cost for the caller to charge. A
 * picture goes first through `frame_chaser_image`, which clips it and gives its column, then
 * through `draw_chaser_image`, which sets the jaws and prints. Both change the caller's image in
 * place, and it is kept between steps.
 */
#include "practice/race/chaser_drawing.h"

#include "practice/race/keystrokes.h"
#include "runtime/text.h"
#include "screen/screen_ops.h"

namespace kw::practice {

int draw_chaser_line(RacePractice& p, std::string_view text, i16 row, i16 col, i16 band_line) {
  const i16 chaser = p.colours.chaser_attr;
  const i16 crossing = p.colours.wall_crossing_attr;
  const int band = band_line + 10;  // the band's first column; its second is band + 1
  const int length = static_cast<int>(text.size());
  screen::hide_cursor(p);
  if (col > band + 1 || col + length - 1 < band - 1) {
    screen::print_at(p, row, col, chaser, text);
    return 0;
  }
  if (col == band + 1) {
    screen::print_at(p, row, col, crossing, text.substr(0, 1));
    // `min` keeps `substr` in range for an empty text.
    screen::print_at(p, row, static_cast<i16>(band + 2), chaser, text.substr(std::min(1, length)));
    return kDrawCost;
  }
  // The characters on the band's two columns (none when the text ends just before it).
  const int first = std::max(band - col, 0);
  // Offsets into `text`: with the band at 13, ten characters from column 9 give 4 to 5, so two are
  // printed on the band, four after it and four before it.
  const int last = std::min(band + 1 - col, length - 1);
  const std::string_view on_band = last >= first ? text.substr(first, last - first + 1) : "";
  if (col + length <= band + 2) {  // the text ends on the band or just before it
    screen::print_at(p, row, static_cast<i16>(band), crossing, on_band);
    screen::print_at(p, row, col, chaser, text.substr(0, length - on_band.size()));
    return kDrawCost;
  }
  screen::print_at(p, row, static_cast<i16>(band), crossing, on_band);
  screen::print_at(p, row, static_cast<i16>(band + 2), chaser, text.substr(band + 2 - col));
  const int before = band - col;
  if (before <= 0) return kDrawCost;
  screen::print_at(p, row, col, chaser, text.substr(0, before));
  return 2 * kDrawCost;
}

ChaserFrame frame_chaser_image(const RacePractice& p, ChaserImage& image, i16 col, i16 line) {
  const int hidden = 20 - line - col;
  // The image is not rebuilt here, so it must already hold the whole picture.
  if (hidden < 0) return {static_cast<i16>(col - 11), 0};
  if (hidden == 0) {
    image = p.race.chaser_art;
    return {static_cast<i16>(col - 11), kCharCost};
  }
  for (std::size_t i = 0; i < image.size(); ++i) {
    image[i] = runtime::mid(p.race.chaser_art[i], hidden + 1);
  }
  return {static_cast<i16>(9 - line), kDrawCost};
}

int draw_chaser_image(RacePractice& p, ChaserImage& image, i16 row, i16 col, i16 line, i16 step) {
  int cost = draw_chaser_line(p, image[0], row, col, line);
  place_cursor(p);
  const char jaw = step % 4 == 0 ? '=' : '<';
  for (std::size_t i = 1; i < image.size(); ++i) {
    // Clipping works from the left, so the last character is still the jaw.
    if (!image[i].empty()) image[i].back() = jaw;
  }
  cost += draw_chaser_line(p, image[1], static_cast<i16>(row - 1), col, line);
  place_cursor(p);
  cost += draw_chaser_line(p, image[2], static_cast<i16>(row + 1), col, line);
  place_cursor(p);
  return cost;
}

}  // namespace kw::practice
