#pragma once
// Reading keys. Every key goes through `read_key`, which turns the six control keys into the
// return codes of `activity_result`.

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/io.h"

namespace kw::screen {

/// `key_wait_mode` of `read_key`: wait for a key, or look once.
inline constexpr i16 kWaitForKey = 30000;
inline constexpr i16 kLookOnce = 2;

/// A key read.
struct Key {
  std::string text;  ///< empty when no key came
  i16 code = 0;      ///< code of its first character; 0 for none or an extended key
  bool operator==(const Key&) const = default;
};

/// Reads one key (waiting when `key_wait_mode` is `kWaitForKey`, else looking once) and returns
/// it, kept as the last key read; a control key sets `activity_result`.
Key read_key(Io& io, i16 key_wait_mode = kWaitForKey);
/// Reads keys until none is pending.
void drain_keys(Io& io);
/// One look at the keyboard, without discarding pending keys: the key, or none.
Key poll_key(Io& io);
/// `poll_key` up to `most` times (at least once), stopping at the first key: the key state is as
/// after the last of those looks. Returns the looks that found nothing. The terminal host
/// sleeps through them in one piece.
std::int64_t poll_key_up_to(Io& io, std::int64_t most);
/// Saves the cursor position, waits for a key and erases a status message that stands; returns
/// the key.
Key wait_key(Io& io);
/// `wait_key` after discarding pending keys.
Key wait_fresh_key(Io& io);
/// True when `key_code` is the code of `c` or that code plus 32.
bool key_matches(const Io& io, char c);
/// The `activity_result` of a key code below 19, or -1 when the code is no control key.
i16 control_key_result(i16 code);

}  // namespace kw::screen
