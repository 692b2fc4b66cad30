// The terminal host's key decoder: any run of events as ncurses reports them. A key is one
// character other than code 0, or code 0 and a scan code; ASCII characters stand for
// themselves (Enter and Backspace in their PC form); the keys go into the keyboard buffer.

#include <curses.h>
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_rig.h"
#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"

namespace kw::fuzz {
namespace {

using Kind = platform::DecodedInput::Kind;

void check_character(std::uint32_t code, const platform::DecodedInput& in) {
  if (code == 3) {
    require(in.kind == Kind::kInterrupt, "Ctrl+C does not interrupt");
  } else if (code == '\n' || code == '\r') {
    require(in.key == "\r", "Enter");
  } else if (code == '\b' || code == 127) {
    require(in.key == "\b", "Backspace");
  } else if (code > 0 && code < 0x80) {
    require(in.kind == Kind::kKey && in.key == std::string(1, static_cast<char>(code)),
            "an ASCII character does not stand for itself");
  }
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  FuzzedDataProvider input(data, size);
  kw::platform::Keyboard keys;
  while (input.remaining_bytes() > 0) {
    const bool function_key = input.ConsumeBool();
    // Function keys are small numbers; characters any code point, or beyond.
    const std::uint32_t code = function_key && input.ConsumeBool()
                                   ? input.ConsumeIntegralInRange<std::uint32_t>(0, KEY_MAX)
                                   : input.ConsumeIntegral<std::uint32_t>();
    const kw::platform::DecodedInput in = kw::platform::decode_input(function_key, code);
    if (in.kind == Kind::kKey) {
      const bool ordinary = in.key.size() == 1 && in.key[0] != '\0';
      const bool extended = in.key.size() == 2 && in.key[0] == '\0' && in.key[1] != '\0';
      require(ordinary || extended, "neither an ordinary nor an extended key");
      if (!keys.push(in.key)) keys.pop();
    } else {
      require(in.key.empty(), "a key text without a key");
    }
    if (!function_key) check_character(code, in);
  }
  return 0;
}
