#pragma once
// Turns the bytes the terminal sends into keys of the emulated PC's keyboard: one character, or
// code 0 plus the PC scan code for an extended key.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/charset.h"
#include "platform/terminal/terminal_caps.h"

namespace kw::platform {

/// What one input event from the terminal means to the host.
struct DecodedInput {
  enum class Kind {
    kNothing,    ///< no key of the PC (an unknown sequence, a character outside code 437)
    kKey,        ///< `key` goes into the keyboard buffer
    kInterrupt,  ///< Ctrl+C: the program ends, as Ctrl+Break ended it
    kSuspend,    ///< Ctrl+Z: the program is stopped, as by the terminal's suspend key
  };
  Kind kind = Kind::kNothing;
  std::string key;  ///< the key text when `kind` is kKey
  bool operator==(const DecodedInput&) const = default;
};

class KeyDecoder {
 public:
  /// Decodes with the terminal's function key sequences, characters in `charset`.
  explicit KeyDecoder(std::vector<KeySequence> keys, Charset charset = {})
      : keys_(std::move(keys)), charset_(std::move(charset)) {}

  /// Decodes the event at the front of `bytes` (UTF-8 characters and key sequences) into
  /// `input` and returns the bytes it took. Returns 0 when `bytes` is only the start of a key
  /// sequence or character still arriving; once no more comes (the Esc delay has passed), call
  /// with `complete` true and the bytes are taken as they stand (Esc alone is the Esc key).
  /// A control sequence is taken whole: the terminal's keys, F11 and F12 and the keys with
  /// Shift, Ctrl or Alt (xterm's `CSI 1;5A` and the like) give their extended key, any other
  /// well-formed sequence gives nothing. Esc with a letter or digit at once is Alt with it.
  std::size_t decode(std::string_view bytes, bool complete, DecodedInput& input) const;

 private:
  std::size_t decode_escape(std::string_view bytes, bool complete, DecodedInput& input) const;

  std::vector<KeySequence> keys_;
  Charset charset_;
};

}  // namespace kw::platform
