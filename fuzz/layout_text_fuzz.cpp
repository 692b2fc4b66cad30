// The reader of keyboard layout files, on any bytes: a fault names the file and a line within
// it; a layout read types every character its keys give, on the key that gives it or one of a
// lower level, and every dead-key character with a dead key and a key that make it.

#include <algorithm>

#include "fuzz/fuzz_rig.h"
#include "keyboard/layout_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw;
  using fuzz::require;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const auto layout = keyboard::parse_layout(bytes, "fuzzed.layout", fault);
  if (!layout) {
    require(fault.starts_with("fuzzed.layout:"), "a fault that names no file");
    const int line = std::atoi(fault.c_str() + 14);
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    require(line >= 1 && line <= lines, "a fault's line lies outside the file");
    return 0;
  }
  require(!layout->name.empty() && !layout->rows[keyboard::kRows - 1].empty(),
          "a layout without its name or rows");
  for (const auto& row : layout->rows) {
    require(!row.empty() && row.size() <= keyboard::kMostKeysInRow, "a row's size out of bounds");
    for (const keyboard::Key& key : row) {
      for (std::size_t level = 0; level < key.gives.size(); ++level) {
        const keyboard::Symbol symbol = key.gives[level];
        if (symbol.ch == 0 || symbol.dead) continue;
        const auto typing = keyboard::find_typing(*layout, symbol.ch);
        require(typing && !typing->dead, "a key's character cannot be typed");
        require(static_cast<std::size_t>(typing->key.level) <= level, "typed at a higher level");
      }
    }
  }
  for (const keyboard::DeadCombination& made : layout->dead) {
    const auto typing = keyboard::find_typing(*layout, made.result);
    if (!typing || !typing->dead) continue;
    const keyboard::KeyPlace place = typing->dead->key;
    const keyboard::Symbol accent =
        keyboard::key_at(*layout, place).gives[static_cast<std::size_t>(typing->dead->level)];
    require(accent.dead, "a dead key that is no dead key");
    require(std::any_of(layout->dead.begin(), layout->dead.end(),
                        [&](const keyboard::DeadCombination& c) {
                          const auto second = keyboard::find_typing(*layout, c.base);
                          return c.accent == accent.ch && c.result == made.result && second &&
                                 second->key.key == typing->key.key;
                        }),
            "a dead key and a second key that make something else");
  }
  return 0;
}
