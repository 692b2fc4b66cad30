/*
 * Reads keys and passes time under fixed statement numbers, which failure reports carry.
 */
#include "setup/waits.h"

#include <string>

namespace kw::setup {

void wait_for_key(runtime::Runtime& rt, SetupState& st) {
  at_statement(st, 26280, [&] {
    while (!rt.inkey().empty()) {
    }
  });
  std::string key;
  at_statement(st, 26290, [&] {
    while ((key = rt.inkey()).empty()) rt.pc().wait_for_key();
  });
  // The cast keeps characters above 127 positive: 0x82 gives 130, not -126.
  at_statement(st, 26300, [&] { st.key_code = static_cast<unsigned char>(key[0]); });
}

void pause(runtime::Runtime& rt, SetupState& st) {
  at_statement(st, 26230, [&] { rt.pc().busy_wait(kPauseSteps); });
}

}  // namespace kw::setup
