// The keyboard choice kept in the user's directory ("layout NAME", "guide on" or "guide off"),
// on any bytes: the layout taken is always one there is, and each line it cannot take is named
// with the file and a line within it.

#include <algorithm>

#include "fuzz/fuzz_rig.h"
#include "hub/keyboard_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  using fuzz::require;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path dir = fuzz::fresh_dir();
  fuzz::put_file(dir, "keyboard", bytes);
  static const keyboard::LayoutList layouts = keyboard::shipped_layouts();
  std::vector<std::string> problems;
  const hub::KeyboardChoice choice = hub::remembered_keyboard(dir, layouts, "de_DE", problems);
  require(keyboard::layout_named(layouts, choice.layout) != nullptr, "a layout there is not");
  const std::string file = (dir / "keyboard").string() + ":";
  const long lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
  for (const std::string& problem : problems) {
    if (!problem.starts_with(file)) {
      require(problem.starts_with((dir / "keyboard").string() + ": "), "a problem names no file");
      continue;
    }
    const long line = std::atol(problem.c_str() + file.size());
    require(line >= 1 && line <= lines, "a problem's line lies outside the file");
  }
  return 0;
}
