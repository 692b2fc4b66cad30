/*
 * Restores the default action before unblocking, so a pending signal meets that action.
 */
#include "tests/testkit/signals.h"

#include <signal.h>

namespace kw::testkit {

void end_by_default(int sig) {
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace kw::testkit
