/*
 * The default polling loop tests `keys` before each pass, so a pending key costs no machine time.
 */
#include "platform/host.h"

namespace kw::platform {

std::int64_t Host::pass_polls(std::int64_t most, std::int64_t poll_ms, Keyboard& keys) {
  std::int64_t made = 0;
  while (made < most && keys.empty()) {
    pass(poll_ms, keys);
    ++made;
  }
  return made;
}

}  // namespace kw::platform
