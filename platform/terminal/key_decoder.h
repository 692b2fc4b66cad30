#pragma once
// Turns what the terminal reports (a character, or a key code of ncurses) into a key of the
// emulated PC's keyboard: one character, or code 0 plus the PC scan code for an extended key.

#include <cstdint>
#include <string>

namespace kw::platform {

/// What one input event from the terminal means to the host.
struct DecodedInput {
  enum class Kind {
    kNothing,    ///< no key of the PC (an unknown function key, a character outside code 437)
    kKey,        ///< `key` goes into the keyboard buffer
    kInterrupt,  ///< Ctrl+C: the program ends, as Ctrl+Break ended it
    kResize,     ///< the terminal changed its size
  };
  Kind kind = Kind::kNothing;
  std::string key;  ///< the key text when `kind` is kKey
  bool operator==(const DecodedInput&) const = default;
};

/// Decodes one event as ncurses' `get_wch` returns it: `function_key` true when it returned
/// KEY_CODE_YES and `code` is a KEY_ constant, else `code` is a Unicode character.
DecodedInput decode_input(bool function_key, std::uint32_t code);

}  // namespace kw::platform
