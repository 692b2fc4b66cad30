/*
 * Turns keyboard reads into the last-key state in `io.keys` and, for control keys, into an
 * activity result. The waiting and polling functions prepare `key_read_count` and then hand over
 * to `read_key`, which discards typed-ahead keys only when the count is exactly 1. Zeroing the
 * count before a wait therefore asks for a fresh key, while a higher count keeps what was typed
 * ahead.
 */
#include "screen/keys.h"

#include <algorithm>

#include "screen/lines.h"

namespace kw::screen {

i16 control_key_result(i16 code) {
  switch (code) {
    case 1:
      return kKeysPanel;  // Ctrl-A
    case 2:
      return kStartAgain;  // Ctrl-B
    case 4:
      return kLeaveToHub;  // Ctrl-D
    case 5:
      return kMainMenu;  // Ctrl-E
    case 14:
      return kNext;  // Ctrl-N
    case 18:
      return kOptionsPanel;  // Ctrl-R
    default:
      return -1;
  }
}

Key read_key(Io& io, i16 key_wait_mode) {
  KeyState& k = io.keys;
  k.key_code = 0;
  // `wait_key` raises a zeroed count to 1, so this drain runs on the first wait after a reset and
  // not on later ones.
  if (k.key_read_count == 1) drain_keys(io);
  for (;;) {
    k.key_text = io.rt.inkey();
    if (!k.key_text.empty()) break;
    if (key_wait_mode != kWaitForKey) return {};
    io.rt.pc().wait_for_key();  // sleeps until a key comes, without polling
  }
  // The cast keeps codes above 127 positive. An extended key's text starts with a zero byte, so
  // its code is 0.
  k.key_code = static_cast<unsigned char>(k.key_text[0]);
  if (k.key_code < 19) {
    // Code 3 or 13 gets this far but yields -1, which leaves `activity_result` as it was.
    const i16 result = control_key_result(k.key_code);
    if (result >= 0) k.activity_result = result;
  }
  return {k.key_text, k.key_code};
}

void drain_keys(Io& io) {
  while (!io.rt.inkey().empty()) {
  }
}

Key poll_key(Io& io) {
  io.keys.key_read_count = 2;
  return read_key(io, kLookOnce);
}

std::int64_t poll_key_up_to(Io& io, std::int64_t most) {
  // A `most` of 0 or less still makes one look.
  const std::int64_t looks = std::max<std::int64_t>(most, 1);
  const std::int64_t empty = io.rt.pc().empty_polls_until_key(looks);
  if (empty == looks) {
    // Every look found nothing: the state of `poll_key` after an empty look.
    KeyState& k = io.keys;
    k.key_read_count = 2;
    k.key_code = 0;
    k.key_text.clear();
    return empty;
  }
  poll_key(io);  // takes the key that came
  return empty;
}

Key wait_key(Io& io) {
  KeyState& k = io.keys;
  ++k.key_read_count;
  // Saved before the read, because `erase_status_message` below puts the cursor back here.
  k.saved_row = io.screen.screen_row;
  k.saved_col = io.screen.screen_col;
  Key key = read_key(io);
  if (io.lines.message_shown == 1) erase_status_message(io);
  return key;
}

Key wait_fresh_key(Io& io) {
  io.keys.key_read_count = 0;
  return wait_key(io);
}

bool key_matches(const Io& io, char c) {
  const int code = static_cast<unsigned char>(c);
  // For 'Q' (81) this accepts 81 and 113, the small letter. Pass capitals: 'a' (97) would accept
  // 97 and 129, but not 'A'.
  return io.keys.key_code == code || io.keys.key_code == code + 32;
}

}  // namespace kw::screen
