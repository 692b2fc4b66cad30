// The terminal host's key decoder: any run of bytes from the terminal, decoded with the key
// sequences of an xterm. A key is one character other than code 0, or code 0 and a scan code;
// ASCII characters stand for themselves (Enter and Backspace in their PC form, Ctrl+C and
// Ctrl+Z the interrupt and the suspend); every call
// takes bytes, except one that waits for the rest of a sequence, and once no more bytes come
// everything is taken.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <string_view>

#include "fuzz/fuzz_rig.h"
#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"

namespace kw::fuzz {
namespace {

using Kind = platform::DecodedInput::Kind;

const platform::KeyDecoder kDecoder({{"\x1bOA", 72},
                                     {"\x1b[A", 72},
                                     {"\x1b[B", 80},
                                     {"\x1bOP", 59},
                                     {"\x1b[15~", 63},
                                     {"\x1b[21~", 68},
                                     {"\x1b[5~", 73},
                                     {"\x1b[Z", 15}});

void check_byte(unsigned char byte, const platform::DecodedInput& in) {
  if (byte == 3) {
    require(in.kind == Kind::kInterrupt, "Ctrl+C does not interrupt");
  } else if (byte == 26) {
    require(in.kind == Kind::kSuspend, "Ctrl+Z does not suspend");
  } else if (byte == '\n' || byte == '\r') {
    require(in.key == "\r", "Enter");
  } else if (byte == '\b' || byte == 127) {
    require(in.key == "\b", "Backspace");
  } else if (byte > 0 && byte < 0x80 && byte != 0x1b) {
    require(in.kind == Kind::kKey && in.key == std::string(1, static_cast<char>(byte)),
            "an ASCII character does not stand for itself");
  }
}

// Decodes all of `bytes`, `complete` telling whether more may come; returns the bytes left.
std::string_view decode_all(std::string_view bytes, bool complete, platform::Keyboard& keys) {
  while (!bytes.empty()) {
    platform::DecodedInput in;
    const std::size_t taken = kDecoder.decode(bytes, complete, in);
    require(taken <= bytes.size(), "more bytes taken than there were");
    if (taken == 0) {
      require(!complete, "nothing taken although no more bytes come");
      return bytes;
    }
    if (in.kind == Kind::kKey) {
      const bool ordinary = in.key.size() == 1 && in.key[0] != '\0';
      const bool extended = in.key.size() == 2 && in.key[0] == '\0' && in.key[1] != '\0';
      require(ordinary || extended, "neither an ordinary nor an extended key");
      if (!keys.push(in.key)) keys.pop();
    } else {
      require(in.key.empty(), "a key text without a key");
    }
    if (taken == 1) check_byte(static_cast<unsigned char>(bytes[0]), in);
    bytes.remove_prefix(taken);
  }
  return bytes;
}

}  // namespace
}  // namespace kw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kw::fuzz;
  FuzzedDataProvider input(data, size);
  kw::platform::Keyboard keys;
  std::string pending;
  // The bytes arrive in reads of any length; after the last the Esc delay passes.
  while (input.remaining_bytes() > 0) {
    pending += input.ConsumeRandomLengthString(16);
    pending = std::string(decode_all(pending, false, keys));
  }
  decode_all(pending, true, keys);
  return 0;
}
